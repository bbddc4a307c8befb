/*
 * Tests HeadlessBackend's virtual clock, its script schedule, the mouse buttons it tracks, the
 * shift it gives typed characters, its idle guard and what it records of frames and bells. Each
 * test builds its own backend, scripts input, then drains it with PollOnce, one event per poll,
 * checking the clock between polls.
 */
#include "headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace ql3 {
namespace {

// Ten of these fall short of ten real ticks by a few microseconds, so the bounds below allow the
// woken time to lie just past a multiple of kTick.
constexpr uint64_t kTick = 54925;  // microseconds, rounded down

// Returns a fresh vector so each result holds only the events of this one Poll.
std::vector<InputEvent> PollOnce(HeadlessBackend& hb, uint64_t timeout) {
  std::vector<InputEvent> out;
  hb.Poll(timeout, out);
  return out;
}

TEST(HeadlessBackendTest, PollWaitsForTheNextScriptedEventOnTheVirtualClock) {
  HeadlessBackend hb;
  hb.Keys("a");
  hb.Wait(10);
  hb.Key(key::kF1);
  uint64_t t0 = hb.NowMicros();
  auto got = PollOnce(hb, 0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].key, 'a');
  // A zero timeout looks without waiting, so F1, ten ticks off, stays queued and the clock stays
  // at t0.
  EXPECT_TRUE(PollOnce(hb, 0).empty());  // not due yet
  // With nothing due within the limit, the poll spends its whole timeout: the clock moves exactly
  // three ticks.
  EXPECT_TRUE(PollOnce(hb, 3 * kTick).empty());
  EXPECT_EQ(hb.NowMicros(), t0 + 3 * kTick);
  got = PollOnce(hb, 100 * kTick);  // wakes at the event, not the timeout
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].key, key::kF1);
  EXPECT_GE(hb.NowMicros(), t0 + 10 * kTick);
  EXPECT_LT(hb.NowMicros(), t0 + 11 * kTick);
  hb.SleepMicros(500);
  // The poll woke at the exact scheduled time for ten ticks, and the sleep adds its 500
  // microseconds on top.
  EXPECT_EQ(hb.NowMicros(), t0 + 10 * 10'000'000'000ull / 182065 + 1 + 500);
}

TEST(HeadlessBackendTest, ScriptAddedLaterStartsFromNow) {
  HeadlessBackend hb;
  hb.SleepMicros(1000 * kTick);
  // The wait counts from the current virtual time, not from the backend's start, so "x" falls due
  // two ticks after t0.
  hb.Wait(2);
  hb.Keys("x");
  uint64_t t0 = hb.NowMicros();
  EXPECT_TRUE(PollOnce(hb, 0).empty());
  EXPECT_EQ(PollOnce(hb, 5 * kTick).size(), 1u);
  EXPECT_GE(hb.NowMicros(), t0 + 2 * kTick);
}

TEST(HeadlessBackendTest, MouseEventsCarryTheHeldButtonsAndThePosition) {
  HeadlessBackend hb;
  hb.Press(3, 4, kButtonLeft);
  hb.Move(5, 6);
  hb.Press(5, 6, kButtonRight);
  hb.Release(7, 8);
  hb.Click(9, 10, kButtonMiddle);
  struct Want {
    int buttons, row, col;
  } want[] = {{1, 3, 4}, {1, 5, 6}, {3, 5, 6}, {0, 7, 8}, {4, 9, 10}, {0, 9, 10}};
  for (const Want& w : want) {
    auto got = PollOnce(hb, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, InputEvent::kMouse);
    EXPECT_EQ(got[0].buttons, w.buttons);
    EXPECT_EQ(got[0].row, w.row);
    EXPECT_EQ(got[0].col, w.col);
  }
  EXPECT_EQ(hb.Pending(), 0u);
}

TEST(HeadlessBackendTest, TypedCapitalsAndSymbolsCarryShift) {
  HeadlessBackend hb;
  hb.Keys("aA!1");
  // 'A' and '!' carry shift; 'a' and '1' do not.
  bool want[] = {false, true, true, false};
  for (bool shift : want) {
    auto got = PollOnce(hb, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].mods.shift, shift);
  }
}

TEST(HeadlessBackendTest, IdlingOnAnEmptyScriptEndsTheRun) {
  HeadlessBackend hb;
  hb.SetIdleLimitTicks(10);
  hb.Keys("k");
  // After the key, nine empty one-tick polls leave nine ticks idle, under the limit of ten; the
  // two-tick poll crosses it and throws.
  EXPECT_EQ(PollOnce(hb, kTick).size(), 1u);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(PollOnce(hb, kTick).empty());
  EXPECT_THROW(PollOnce(hb, 2 * kTick), ScriptExhausted);
  // Endless looks without waiting are caught as well.
  HeadlessBackend spin;
  // Zero-timeout polls never advance the clock, so only the count of empty looks can stop this
  // loop before it ends.
  EXPECT_THROW(
      {
        for (int i = 0; i < 1'000'000; ++i) PollOnce(spin, 0);
      },
      ScriptExhausted);
}

TEST(HeadlessBackendTest, RecordsFramesAndBells) {
  HeadlessBackend hb;
  Screen screen(25, 80);
  Frame f;
  f.screen = &screen;
  f.cursorRow = 4;
  hb.Present(f);
  hb.Bell();
  EXPECT_EQ(hb.PresentCount(), 1);
  EXPECT_EQ(hb.LastFrame().cursorRow, 4);
  EXPECT_EQ(hb.BellCount(), 1);
}

}  // namespace
}  // namespace ql3
