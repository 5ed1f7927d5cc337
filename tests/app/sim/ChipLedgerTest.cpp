/*
 * Feeds a ChipLedger positions along the course with the balance at each, and checks the losses it
 * books per chip kind. The spans are set first, Step then takes the samples in order, and Take
 * hands out the totals and empties the ledger.
 */
#include <gtest/gtest.h>

#include "app/sim/ChipLedger.h"

namespace ml {
namespace {

TEST(ChipLedger, BooksWhatEachPassTookByChipKind) {
  ChipLedger ledger;
  ledger.SetSpans({{"Chip_Gates", 20, 45}, {"Chip_Coins", 0, 20}, {"Chip_Gates", 45, 70}});
  const struct {
    float z;
    int32_t balance;
  } run[] = {
      {-2, 100},                        // the start area
      {1, 100},  {10, 130}, {19, 130},  // coins: gains are not losses
      {21, 130}, {30, 90},  {40, 80},   // gates: 50 taken
      {46, 80},  {60, 80},              // gates again: nothing taken
      {72, 80},  {75, 20},              // past the last chip: not booked
  };
  // Both gates spans count as runs of one kind, but only the first loses coins: 130 to 90 to 80
  // makes 40 + 10 = 50.
  for (const auto& s : run) ledger.Step(s.z, s.balance);
  const auto stats = ledger.Take();
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats.at("Chip_Coins").runs, 1);
  EXPECT_EQ(stats.at("Chip_Coins").losses, 0);
  EXPECT_EQ(stats.at("Chip_Gates").runs, 2);
  EXPECT_EQ(stats.at("Chip_Gates").losses, 1);
  EXPECT_EQ(stats.at("Chip_Gates").lost, 50);
  EXPECT_TRUE(ledger.Take().empty()) << "taken once";
}

TEST(ChipLedger, KindIsTheTemplateName) {
  EXPECT_EQ(ChipLedger::KindOf("Chip_Gates"), "Chip_Gates");
  EXPECT_EQ(ChipLedger::KindOf("Chip_Gates (2)"), "Chip_Gates");
  EXPECT_EQ(ChipLedger::KindOf("Chip_Gates(Clone)"), "Chip_Gates");
}

}  // namespace
}  // namespace ml
