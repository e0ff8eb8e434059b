/*
 * Drives CGeneralProgress through its steps, its time estimate and its rounding of seconds, with
 * the time set by hand. FixedClock pins the time the estimates read, moves it with Set and
 * releases it when it goes out of scope. The step and estimate tables each run in order on one
 * progress object, so a row can start from the position the row before it left.
 */
#include "util/general_progress.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Fixes the clock the estimates read for one test.
class FixedClock {
 public:
  explicit FixedClock(std::int64_t seconds) { Set(seconds); }
  // The setting outlives this object, so it is cleared here to keep one test's fixed time out of
  // the tests that follow.
  ~FixedClock() { SetProgressClock(std::nullopt); }
  void Set(std::int64_t seconds) { SetProgressClock(seconds); }
};

}  // namespace

TEST(CGeneralProgress, StepsStopAtTheRangeAndReportACancel) {
  CGeneralProgress progress(2);
  EXPECT_EQ(progress.GetRange(), 200);
  struct Step {
    int by;
    int pos;
    bool cancelFirst;
    BOOL result;
  };
  // Each section is worth 100, so two sections give a range of 200. The second row would reach 50
  // + 250 = 300 and stops at 200. The last row cancels first, which turns the result to FALSE.
  const Step kSteps[] = {
      {50, 50, false, TRUE},
      {250, 200, false, TRUE},
      {10, 200, true, FALSE},
  };
  for (const Step& step : kSteps) {
    if (step.cancelFirst) progress.SetCanceled();
    EXPECT_EQ(progress.StepPercent(step.by), step.result) << step.by;
    EXPECT_EQ(progress.GetCurrentPos(), step.pos) << step.by;
    EXPECT_EQ(progress.GetCurrentPosition(), step.pos) << step.by;
  }
  EXPECT_TRUE(progress.HasCancelBeenPressed());
  progress.AddSection(1);
  EXPECT_EQ(progress.GetRange(), 300);
  EXPECT_FALSE(progress.IsFinished());
  progress.SetFinished();
  EXPECT_TRUE(progress.IsFinished());
  progress.SetDescription("Importing");
  EXPECT_EQ(progress.GetDescription(), "Importing");
}

TEST(CGeneralProgress, EstimatesTheSecondsToGoFromTheTimeGone) {
  // The clock must be fixed before the progress object exists, so that the time gone counts from
  // 1000.
  FixedClock clock(1000);
  CGeneralProgress progress(1);
  progress.SetEstimateRange(100);
  EXPECT_EQ(progress.GetEstimatePos(), 0);
  struct Case {
    std::int64_t now;
    int pos;  // -1: one StepEstimate instead
    int expected;
  };
  // The estimate is the time gone divided by the position, times the range, less the time gone: at
  // 1060 and position 25 that is 60 / 25 * 100 - 60 = 180. Position 0 has no rate to work from and
  // gives 0.
  const Case kCases[] = {
      {1060, 25, 180},
      {1060, 0, 0},
      {1030, 100, 0},
      {1120, -1, 0},        // already at the range: the position stays
      {1060, 150, 0},       // past the range: nothing is left, never less
      {1100, 50, 100},
      {1100, -1, 96},       // 100 / 51 * 100 - 100, truncated
  };
  for (const Case& c : kCases) {
    clock.Set(c.now);
    if (c.pos < 0) {
      const int before = progress.GetEstimatePos();
      progress.StepEstimate();
      EXPECT_EQ(progress.GetEstimatePos(), before < 100 ? before + 1 : before) << c.now;
    } else {
      progress.SetEstimatePos(c.pos);
    }
    EXPECT_EQ(progress.GetEstimateSecondsToGo(), c.expected) << c.now << " " << c.pos;
  }
}

TEST(CGeneralProgress, ALongRunOverALargeRangeStaysWithinAnInt) {
  FixedClock clock(0);
  CGeneralProgress progress(1);
  progress.SetEstimateRange(INT_MAX);
  // A million seconds for one step of INT_MAX comes to about 2 * 10^15 seconds to go, so the
  // result is held at INT_MAX instead of wrapping.
  clock.Set(1000000);
  progress.SetEstimatePos(1);
  EXPECT_EQ(progress.GetEstimateSecondsToGo(), INT_MAX);
}

TEST(CGeneralProgress, RoundsTheSecondsToGoForDisplay) {
  struct Case {
    int seconds;
    int rounded;
  };
  // The step grows with the time. Around 97 it is 15 seconds, so 97 goes down to 90 and 98 up to
  // 105; at 390 it is a minute and at 23400, six and a half hours, an hour. Halves go up.
  const Case kCases[] = {
      {59, 59},       {60, 60},       {90, 90},       {97, 90},     {98, 105},
      {119, 120},     {120, 120},     {359, 360},     {389, 360},   {390, 420},
      {3599, 3600},   {3600, 3600},   {7199, 7200},   {21599, 21600}, {23400, 25200},
      {0, 0},
  };
  for (const Case& c : kCases) {
    int value = c.seconds;
    CGeneralProgress::RoundSecondsToGo(value);
    EXPECT_EQ(value, c.rounded) << c.seconds;
  }
  int unchanged = 97;
  // A step of 0 leaves the value alone, so there is no division by it.
  CGeneralProgress::RoundTime(unchanged, 0);
  EXPECT_EQ(unchanged, 97);

  FixedClock clock(0);
  CGeneralProgress progress(1);
  progress.SetEstimateRange(4);
  // One step of four in 33 seconds leaves 33 * 4 - 33 = 99, which rounds to 105.
  clock.Set(33);
  progress.SetEstimatePos(1);
  EXPECT_EQ(progress.GetEstimateSecondsToGo(), 99);
  EXPECT_EQ(progress.GetRoundedSecondsToGo(), 105);
  EXPECT_EQ(progress.GetEstimateSecondsToGo(), 99) << "the estimate itself is kept";
}
