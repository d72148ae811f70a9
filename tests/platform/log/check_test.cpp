/*
 * Exercises the two error macros through small helper functions: a check that logs and returns
 * early, and a verify that ends the program in builds with TIPTOE_VERIFY_ON and vanishes in
 * others.
 */
#include "platform/log/check.h"

#include <gtest/gtest.h>

#include <string>

namespace tiptoe {
namespace {

int Halve(int n) {
  TIPTOE_CHECK(n % 2 == 0, -1, "Halve: " + std::to_string(n) + " is odd");
  return n / 2;
}

void Store(int n, int& into) {
  // The empty second argument makes the macro return without a value, as a void function needs.
  TIPTOE_CHECK(n >= 0, , "Store: refusing a negative number");
  into = n;
}

TEST(ErrorToolkit, CheckLogsItsLineAndReturnsTheSafeValueOnlyWhenTheConditionFails) {
  LogCapture log;
  EXPECT_EQ(Halve(8), 4);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Halve(7), -1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Halve: 7 is odd"));
  int stored = 3;
  Store(-2, stored);
  EXPECT_EQ(stored, 3);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Store: refusing a negative number"));
}

#ifdef TIPTOE_VERIFY_ON
TEST(ErrorToolkit, VerifyStopsTheProgramNamingTheConditionAndTheReason) {
  const int handles = 2;
  // The pattern is a regular expression, so the parentheses are escaped.
  EXPECT_DEATH(TIPTOE_VERIFY(handles == 3, "a handle went missing"),
               "broken invariant \\(handles == 3\\): a handle went missing");
}
#else
TEST(ErrorToolkit, VerifyIsCompiledOutWithoutEvaluatingItsCondition) {
  int evaluated = 0;
  // The increment would show in the counter if the condition were evaluated.
  TIPTOE_VERIFY(++evaluated > 5, "never checked here");
  EXPECT_EQ(evaluated, 0);
}
#endif

}  // namespace
}  // namespace tiptoe
