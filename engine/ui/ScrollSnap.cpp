/*
 * Keeps a current page index and a scroll offset in UI units, and turns the offset into rectangle
 * positions in LayoutChildren. Drags move the offset directly; otherwise Update eases it towards
 * the current page, so changing the index is enough to start a glide. Layout skips what did not
 * change, so code that alters the offset, the pages or the spacing asks for a relayout. Page
 * references can go dead, so code that counts or places pages passes over empty ones and those due
 * for destruction.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/reflect/TreeCloner.h"
#include "engine/ui/PointerEventData.h"

namespace ml {

void ScrollSnap::Fields(FieldVisitor& f) {
  f("_content", _content);
  f("_pageSpacing", _pageSpacing);
  f("_snapTime", _snapTime);
  f("_swipeThreshold", _swipeThreshold);
  f("_flickVelocity", _flickVelocity);
  f("_startingPage", _startingPage);
  RectTransform::Relayout(*this);
}

void ScrollSnap::Awake() {
  RectTransform::BindPart(*this);
  CollectPages();
}

// Pages placed in the content by the scene count as pages.
void ScrollSnap::CollectPages() {
  pages_.clear();
  if (RectTransform* content = Content())
    for (const auto& child : content->GetSceneObject().Children())
      if (auto* rt = child->GetComponent<RectTransform>(); rt && !child->IsDestroyRequested()) pages_.push_back(rt);
  // With no pages the range collapses to 0..0. The index is set directly, so collecting pages does
  // not raise onPageChanged.
  current_ = std::clamp(_startingPage, 0, std::max(0, int(pages_.size()) - 1));
  scroll_ = current_ * PageStep();
  RectTransform::Relayout(*this);
}

void ScrollSnap::SetContent(RectTransform* content) {
  _content = content;
  CollectPages();
}

void ScrollSnap::OnDestroy() { RectTransform::UnbindPart(*this); }

RectTransform* ScrollSnap::Content() const {
  if (RectTransform* c = _content.Get()) return c;
  return GetSceneObject().GetComponent<RectTransform>();
}

float ScrollSnap::PageStep() const {
  const RectTransform* self = GetSceneObject().GetComponent<RectTransform>();
  return (self ? self->GetRect().width : 0.f) + _pageSpacing;
}

void ScrollSnap::Prune() {
  std::erase_if(pages_, [](const Ref<RectTransform>& p) { return !p || p->GetSceneObject().IsDestroyRequested(); });
}

int ScrollSnap::PageCount() const {
  int n = 0;
  for (const auto& p : pages_) n += p && !p->GetSceneObject().IsDestroyRequested();
  return n;
}

// The index counts live pages only, matching PageCount and the slots given out by LayoutChildren,
// even before Prune has dropped the dead entries.
RectTransform* ScrollSnap::GetPage(int index) const {
  int i = 0;
  for (const auto& p : pages_) {
    if (!p || p->GetSceneObject().IsDestroyRequested()) continue;
    if (i++ == index) return p.Get();
  }
  return nullptr;
}

RectTransform* ScrollSnap::Adopt(SceneObject* page) {
  if (!page) return nullptr;
  RectTransform& rt = RectTransform::Require(*page);
  Prune();
  pages_.push_back(&rt);
  RectTransform::Relayout(*this);
  return &rt;
}

RectTransform* ScrollSnap::AddPage(const Prefab& page) {
  SceneObject* root = page.Root();
  return root ? AddPage(*root) : nullptr;
}

RectTransform* ScrollSnap::AddPage(const SceneObject& source) {
  RectTransform* content = Content();
  if (!content) return nullptr;
  SceneObject* copy = CloneTree(source, &content->GetTransform(), false);
  // A template may be kept inactive; its copy has to show.
  if (copy && !copy->ActiveSelf()) copy->SetActive(true);
  return Adopt(copy);
}

void ScrollSnap::RemoveFrontPage() {
  // Dead entries go first, so that the front is a live page.
  Prune();
  if (pages_.empty()) return;
  Destroy(&pages_.front()->GetSceneObject());
  pages_.erase(pages_.begin());
  const float step = PageStep();
  // The remaining pages each move one slot forward, so offset and index drop together: with a step
  // of 400, page 2 at 800 becomes page 1 at 400 and nothing appears to move. Listeners still hear
  // of the new index.
  scroll_ = std::max(0.f, scroll_ - step);
  const int page = std::max(0, current_ - 1);
  if (page != current_) SetCurrent(page);
  if (pages_.empty()) scroll_ = 0;
  RectTransform::Relayout(*this);
}

void ScrollSnap::SetCurrent(int page) {
  if (page == current_) return;
  // Stored before the event, so listeners calling CurrentPage get the new page.
  current_ = page;
  onPageChanged.Invoke(current_);
}

void ScrollSnap::GoToPage(int index, bool animate) {
  const int n = PageCount();
  if (n == 0) return;
  SetCurrent(std::clamp(index, 0, n - 1));
  if (!animate) {
    // An animated change skips this and leaves the offset to Update.
    scroll_ = current_ * PageStep();
    velocity_ = 0;
    RectTransform::Relayout(*this);
  }
}

float ScrollSnap::ScrollPosition() const {
  const float step = PageStep();
  return step > 0 ? scroll_ / step : 0.f;
}

bool ScrollSnap::IsMoving() const { return dragging_ || std::fabs(scroll_ - current_ * PageStep()) > 0.5f; }

void ScrollSnap::LayoutChildren(RectTransform& self) {
  if (!IsEnabled()) return;
  const Rect view = self.LastRect();
  const float step = view.width + _pageSpacing;
  RectTransform* content = _content.Get();
  // With a content rectangle the scroll moves that one rectangle; without one it is added to each
  // page's position instead.
  const float shift = content ? 0.f : -scroll_;
  if (content) {
    const int n = PageCount();
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    // No spacing follows the last page: three pages 400 wide with spacing 20 take 3 * 420 - 20 =
    // 1240.
    content->SetSizeDelta({std::max(0, n) * step - (n > 0 ? _pageSpacing : 0.f), 0});
    content->SetAnchoredPosition({-scroll_, 0});
  }
  int i = 0;
  for (const auto& p : pages_) {
    if (!p || p->GetSceneObject().IsDestroyRequested()) continue;
    p->SetAnchors({0, 0}, {0, 1});
    p->SetPivot({0.5f, 0.5f});
    p->SetSizeDelta({view.width, 0});
    // The pivot is the page's middle, hence the half width: in the same example page 1 sits at 420
    // + 200 = 620 before the shift.
    const float x = i * step + view.width * 0.5f + shift;
    // Without a content rect the pages sit in the pager, whose anchor
    // reference is its own left edge.
    p->SetAnchoredPosition({x, 0});
    ++i;
  }
}

void ScrollSnap::OnInitializePotentialDrag(PointerEventData&) { velocity_ = 0; }

void ScrollSnap::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  dragVelocity_ = 0;
  dragStartScroll_ = scroll_;
  dragStartPage_ = current_;
}

void ScrollSnap::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  // Pointer deltas are in pixels and the offset in UI units; at scale 1.5, 30 pixels move it by
  // 20. The floor prevents division by zero.
  const float unitsPerPixel = 1.f / std::max(1e-4f, GetTransform().LossyScale().x);
  const float moved = -e.delta.x * unitsPerPixel;
  scroll_ += moved;
  RectTransform::Relayout(*this);
  const float dt = Time::UnscaledDeltaTime();
  // Smoothed over drag events, so that a single uneven frame does not decide whether the release
  // is a flick.
  if (dt > 0) dragVelocity_ = Mathf::Lerp(dragVelocity_, moved / dt, 0.6f);
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  const float step = PageStep();
  const int n = PageCount();
  if (n == 0 || step <= 0) return;
  const float pages = (scroll_ - dragStartScroll_) / step;
  int target = int(std::lround(scroll_ / step));
  const bool swiped = std::fabs(pages) >= _swipeThreshold || std::fabs(dragVelocity_) >= _flickVelocity;
  // Short swipes would round back to the page they began on. With a step of 400, dragging from 400
  // to 480 rounds to page 1, but 0.2 of a page passes the default threshold of 0.15 and selects
  // page 2. From half a page on, rounding decides.
  if (swiped && std::fabs(pages) < 0.5f) target = dragStartPage_ + (scroll_ > dragStartScroll_ ? 1 : -1);
  // Drags may run past either end; the clamp makes the glide return to the first or last page.
  SetCurrent(std::clamp(target, 0, n - 1));
  velocity_ = 0;
}

void ScrollSnap::Update() {
  if (dragging_) return;
  const float target = current_ * PageStep();
  const float dt = Time::UnscaledDeltaTime();
  const float before = scroll_;
  // Easing only approaches its target, so the last stretch is closed outright; after that the
  // offset stops changing and no more relayouts are requested.
  if (std::fabs(scroll_ - target) < 0.05f) {
    scroll_ = target;
    velocity_ = 0;
  } else {
    scroll_ = Mathf::SmoothDamp(scroll_, target, velocity_, _snapTime, 1e9f, dt);
  }
  if (scroll_ != before) RectTransform::Relayout(*this);
}

}  // namespace ml
