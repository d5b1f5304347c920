/*
 * Checks the boolean expression evaluator through its public functions. Each condition, built from
 * the literals true/false, comparisons, '!', '&', '|' and parentheses, is passed in as text and
 * its result is compared with the expected value. Malformed input must throw KvError with the
 * message "Bad logic operand!" and code -1. Other tests cover the NOW keyword against
 * LocalNowAsDays, the text produced by DayCountText, and input nested thousands of levels deep.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/KvError.h"
#include "text/ExpressionEvaluator.h"

namespace {

TEST(ExpressionEvaluator, EvaluatesConditions) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Comparisons compare text, not numbers. "10<9" is true because '1' orders before '9' at the
  // first character.
  constexpr std::array cases{
      Case{"true", true},
      Case{"TRUE", true},
      Case{"False", false},
      Case{"(a=a)&(b=b)", true},
      Case{"!x=y", true},
      Case{"a=a&!b=b", false},
      Case{"1=1|2=3", true},
      Case{"1=2&2=2", false},
      Case{"1=1|junk", true},   // the right side of a true "or" is never looked at
      Case{"1=2&junk", false},  // nor the right side of a false "and"
      Case{"a<=b", true},
      Case{"b<=a", false},
      Case{"x<>y", true},
      Case{"x<>x", false},
      Case{"\"a|b\"=\"a|b\"", true},
      Case{"10<9", true},
      Case{"ab<abc", true},  // a proper prefix orders first
      Case{"\xE9>z", true},  // bytes compare unsigned
      Case{" a = a ", true},
      Case{"\"a\"= a", true},
      Case{"((1=1))", true},
      Case{"!(1=2)", true},
      Case{"!!true", true},
      Case{"(1=2)|(2=2)&(3=3)", true},
      Case{"1=2|2=3|3=3", true},
      // '&' binds tighter than '|'.
      Case{"1=1|2=3&3=4", true},
      Case{"3=4&2=3|1=1", true},
      Case{"(1=1", false},  // an unclosed '(' stays in the operand: "(1" is not "1"
      Case{"\"(\"=\"(\"", true},
      Case{"a=b=c", false},
      Case{"a>=a", true},
      Case{"a>b", false},
      Case{"a<b", true},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(EvaluateExpression(text), expected) << text;
  }
}

// Leading spaces before a literal, spaces around '&', and an empty or dangling operand all fail.
// Unlike "1=1|junk", the expression "1=2|junk" has to evaluate its right side, and that side is
// rejected.
TEST(ExpressionEvaluator, RejectsWhatIsNeitherComparisonNorLiteral) {
  for (const char* text :
       {" true", "(a=a) & (b=b)", "1=2|junk", "", "yes", "(true", "|true", "!", "1=1&"}) {
    try {
      EvaluateExpression(text);
      ADD_FAILURE() << "no error for \"" << text << '"';
    } catch (const KvError& error) {
      EXPECT_STREQ(error.Message(), "Bad logic operand!") << text;
      EXPECT_EQ(error.Code(), -1) << text;
    }
  }
}

TEST(ExpressionEvaluator, NowIsTheLocalDayCount) {
  EXPECT_TRUE(EvaluateExpression("NOW>1"));
  EXPECT_TRUE(EvaluateExpression("now > 1"));
  EXPECT_FALSE(EvaluateExpression("NOW<1"));
  EXPECT_TRUE(EvaluateExpression("\"NOW\">4"));  // quotes stripped before the word is checked
  const double days = LocalNowAsDays();
  EXPECT_GT(days, 45000.0);  // after 2023
  EXPECT_LT(days, 80000.0);
}

// Worked case: 45123.123456789012345 has five integer digits, so 15 significant digits leave ten
// decimals, giving 45123.1234567890. The trailing zero is then dropped.
TEST(ExpressionEvaluator, DayCountsUseTheGeneralFormat) {
  struct Case {
    double days;
    const char* text;
  };
  constexpr std::array cases{
      Case{46000.0, "46000"},
      Case{46000.5, "46000.5"},
      Case{45123.123456789012345, "45123.123456789"},  // 15 significant digits
      Case{0.25, "0.25"},
  };
  for (const auto& [days, text] : cases) {
    EXPECT_EQ(DayCountText(days), text) << days;
  }
}

// Only the results are asserted. Time is not measured, so a slowdown would show only as a longer
// test run.
TEST(ExpressionEvaluator, DeepNestingNeitherOverflowsNorSlowsDown) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += '(';
  text += "1=1";
  for (int i = 0; i < 2000; ++i) text += ')';
  EXPECT_TRUE(EvaluateExpression(text));
  std::string nots(5000, '!');
  EXPECT_TRUE(EvaluateExpression(nots + "true"));
}

}  // namespace
