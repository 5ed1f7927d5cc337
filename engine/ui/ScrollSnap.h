#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Prefab.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace ml {

class SceneObject;

// A horizontal pager: pages as wide as the pager side by side in the
// content rectangle (or directly under the pager without one). A drag
// moves them with the finger; on release they glide (critically damped,
// in unscaled time) to the nearest page, or to the next one in the drag's
// direction after a swipe past the threshold or a flick.
class ScrollSnap final : public Behaviour,
                         public LayoutController,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  // Adds a page at the back, copied from a template; null when the
  // template cannot be loaded.
  RectTransform* AddPage(const Prefab& page);
  RectTransform* AddPage(const SceneObject& source);
  // Destroys the first page; the view stays on the page it showed.
  void RemoveFrontPage();
  int PageCount() const;
  RectTransform* GetPage(int index) const;
  int CurrentPage() const { return current_; }
  void GoToPage(int index, bool animate = true);
  void NextPage() { GoToPage(current_ + 1); }
  void PreviousPage() { GoToPage(current_ - 1); }
  bool IsMoving() const;
  // How far the view has scrolled, in pages (0 = first page in view).
  float ScrollPosition() const;

  float PageSpacing() const { return _pageSpacing; }
  void SetPageSpacing(float s) {
    _pageSpacing = s;
    RectTransform::Relayout(*this);
  }
  // Pages are then the content's children.
  void SetContent(RectTransform* content);

  Event<int> onPageChanged;

  void LayoutChildren(RectTransform& self) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Update() override;
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override { RectTransform::Relayout(*this); }
  void OnDisable() override { RectTransform::Relayout(*this); }
  void OnDestroy() override;

 private:
  RectTransform* Content() const;
  float PageStep() const;
  RectTransform* Adopt(SceneObject* page);
  void SetCurrent(int page);
  void Prune();
  void CollectPages();

  Ref<RectTransform> _content;
  float _pageSpacing = 0.f;
  float _snapTime = 0.12f;
  float _swipeThreshold = 0.15f;  // of a page
  float _flickVelocity = 1500.f;  // UI units per second
  int _startingPage = 0;

  std::vector<Ref<RectTransform>> pages_;
  int current_ = 0;
  float scroll_ = 0;  // UI units
  float velocity_ = 0;
  float dragVelocity_ = 0;
  float dragStartScroll_ = 0;
  int dragStartPage_ = 0;
  bool dragging_ = false;
};

}  // namespace ml
