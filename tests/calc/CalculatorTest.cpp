#include "calc/Calculator.h"
#include "CalcFakes.h"
#include "rtl/RtlError.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The stack from the bottom up, blank-separated: how the expression was written down.
std::string BottomUp(const std::vector<std::string>& topFirst) {
    std::string s;
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        s += (s.empty() ? "" : " ") + *it;
    return s;
}

std::string BottomUp(const TStringStack& stack) {
    TFakeGrid grid;
    stack.ShowInGrid(grid);
    return BottomUp(grid.Shown());
}

struct TKeyCase {
    const char* Keys;
    const char* Text;
    bool Enabled = true;
    const char* Odk = ""; // bottom first
    const char* Otk = "";
    const char* Messages = "";
    // What the grids show, when a failure left them behind the stacks.
    const char* ShownOdk = nullptr;
    const char* ShownOtk = nullptr;
};

std::ostream& operator<<(std::ostream& os, const TKeyCase& c) {
    return os << c.Keys;
}

class KeySequenceTest : public testing::TestWithParam<TKeyCase> {};

TEST_P(KeySequenceTest, InputAndStacksAfterTheLastKey) {
    const TKeyCase& c = GetParam();
    TFixture f;
    f.Run(c.Keys);
    EXPECT_EQ(f.Input.Text(), c.Text);
    EXPECT_EQ(f.Input.Enabled(), c.Enabled);
    EXPECT_EQ(BottomUp(f.Calc.ODK()), c.Odk);
    EXPECT_EQ(BottomUp(f.Calc.OTK()), c.Otk);
    EXPECT_EQ(f.Messages, c.Messages);
    EXPECT_EQ(BottomUp(f.OdkGrid.Shown()), c.ShownOdk ? c.ShownOdk : c.Odk);
    EXPECT_EQ(BottomUp(f.OtkGrid.Shown()), c.ShownOtk ? c.ShownOtk : c.Otk);
}

const char* const NotAnInteger = " ist kein g\xC3\xBCltiger Integerwert";
const std::string Bad(const char* text) {
    return std::string("'") + text + "'" + NotAnInteger;
}
const std::string BadEmpty = Bad("");
const std::string BadX = Bad("x");
const std::string BadPlus = Bad("+");
const std::string BadDollar = Bad("$");
const std::string BadY = Bad("y");
const std::string BadTrailingBlank = Bad("5 ");
const std::string BadSign = Bad("-");
const std::string BadTooLarge = Bad("2147483648");

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, KeySequenceTest,
    testing::Values(
        // 16-bit results, wide operands.
        TKeyCase{"'200' * '200' =", "-25536"}, TKeyCase{"'300' * '300' =", "24464"},
        TKeyCase{"'32767' + '1' =", "-32768"}, TKeyCase{"'-32768' -- '1' =", "32767"},
        TKeyCase{"'70000' + '0' =", "4464"}, TKeyCase{"'2147483647' + '1' =", "0"},
        TKeyCase{"'7' -- '2' =", "5"}, TKeyCase{"'2' -- '-3' =", "5"},
        TKeyCase{"'7' div '2' =", "3"}, TKeyCase{"'-7' div '2' =", "-3"},
        TKeyCase{"'7' div '-2' =", "-3"}, TKeyCase{"'-2147483648' div '-1' =", "0"},
        // Powers, including the ones a loop could not finish quickly.
        TKeyCase{"'2' ^ '10' =", "1024"}, TKeyCase{"'2' ^ '0' =", "1"},
        TKeyCase{"'2' ^ '-1' =", "1"}, TKeyCase{"'-2' ^ '3' =", "-8"},
        TKeyCase{"'2' ^ '15' =", "-32768"}, TKeyCase{"'2' ^ '16' =", "0"},
        TKeyCase{"'3' ^ '2147483647' =", "-21845"}, TKeyCase{"'-1' ^ '2147483647' =", "-1"},
        TKeyCase{"'65537' ^ '1000000000' =", "1"},
        // The left operand is not read when the exponent is 0 or below.
        TKeyCase{"'x' ^ '0' =", "1"}, TKeyCase{"'x' ^ '-5' =", "1"},
        // Operand texts.
        TKeyCase{"'$1F' + '1' =", "32"}, TKeyCase{"'$1f' + '-$1' =", "30"},
        TKeyCase{"' 5' + '1' =", "6"}, TKeyCase{"'+5' * '-1' =", "-5"},
        TKeyCase{"'007' + '0' =", "7"},
        // More wraps, and each step's result is cut before the next step uses it.
        TKeyCase{"'32767' * '2' =", "-2"}, TKeyCase{"'-32768' * '-1' =", "-32768"},
        TKeyCase{"'-32768' div '-1' =", "-32768"}, TKeyCase{"'-7' div '-2' =", "3"},
        TKeyCase{"'200' * '200' div '2' =", "-12768"}, TKeyCase{"'0' ^ '0' =", "1"},
        TKeyCase{"'0' ^ '5' =", "0"}, TKeyCase{"'$FFFF' + '0' =", "-1"},
        TKeyCase{"'-$10' + '0' =", "-16"}, TKeyCase{"' -5' + '0' =", "-5"}));

INSTANTIATE_TEST_SUITE_P(
    Evaluation, KeySequenceTest,
    testing::Values(
        TKeyCase{"'2' + '3' *", "3", true, "2 3", "+ *"}, TKeyCase{"'2' + '3' * '4' =", "14"},
        TKeyCase{"'2' * '3' +", "6", true, "6", "+"}, TKeyCase{"'10' -- '3' -- '2' =", "5"},
        TKeyCase{"'100' div '10' div '5' =", "2"}, TKeyCase{"'2' ^ '3' ^ '2' =", "64"},
        TKeyCase{"'2' ^ '3' * '2' =", "16"}, TKeyCase{"'2' * '3' ^ '2' =", "18"},
        TKeyCase{"'2' -- '3' * '4' =", "-10"},
        // Equal priorities associate to the left.
        TKeyCase{"'100' div '10' * '3' =", "30"}, TKeyCase{"'2' * '3' div '4' =", "1"},
        TKeyCase{"'10' -- '3' + '2' =", "9"}, TKeyCase{"'2' ^ '2' -- '1' =", "3"},
        // A key pressed before any number works on the "0" of the input field.
        TKeyCase{"+", "0", true, "0", "+"}, TKeyCase{"=", "0"},
        TKeyCase{"( )", "0", false, "0", ""},
        // An operator right after an operator pushes the shown value again.
        TKeyCase{"'2' + *", "2", true, "2 2", "+ *"}, TKeyCase{"'2' + * '3' =", "8"},
        TKeyCase{"'2' * + '3' =", "7"}, TKeyCase{"'3' -- --", "0", true, "0", "--"},
        // Typing replaces the value an operator key or "(" shows; a disabled field takes none.
        TKeyCase{"'2' + \"3\" =", "5"}, TKeyCase{"'9' ( \"3\" )", "3", false, "3", ""},
        TKeyCase{"( '3' ) \"5\"", "3", false, "3", ""},
        // Parentheses.
        TKeyCase{"'9' (", "9", true, "", "("},
        TKeyCase{"'2' + ( '3' + '4' )", "7", false, "2 7", "+"},
        TKeyCase{"'2' + ( '3' + '4' ) *", "7", true, "2 7", "+ *"},
        TKeyCase{"'2' + ( '3' + '4' ) * '5' =", "37"},
        TKeyCase{"'2' * ( '3' + ( '4' -- '1' ) ) =", "12"}, TKeyCase{"( ( '3' ) ) =", "3"},
        TKeyCase{"( '2' + '3' ) ^ '2' =", "25"}, TKeyCase{"( '2' + '3' ) * ( '4' -- '1' ) =", "15"},
        TKeyCase{"( '2' ) + ( '3' ) =", "5"}, TKeyCase{"( + '3' ) =", "3"},
        // ")" right after "(" closes the value shown, which the operator key left there.
        TKeyCase{"'2' + ( )", "2", false, "2 2", "+"}, TKeyCase{"'2' + ( ) =", "4"},
        // Without an operator between them the first parenthesis' value stays on ODK.
        TKeyCase{"( '2' ) ( '3' ) =", "3", true, "2", ""},
        // "=" leaves the result only in the input field; a second "=" shows it again.
        TKeyCase{"'2' + '3' =", "5"}, TKeyCase{"'2' + '3' = =", "5"},
        TKeyCase{"'2' + '3' = * '4' =", "20"},
        // The result is not selected: a digit typed after "=" is appended to it.
        TKeyCase{"'2' + '3' = \"7\"", "57"}, TKeyCase{"'2' + '3' = \"7\" + '1' =", "58"},
        TKeyCase{"'2' + '3' = )", "5", false, "5", ""},
        // An unclosed "(" is closed by "=".
        TKeyCase{"'2' * ( '3' + '4' =", "14"}, TKeyCase{"( ( '5' =", "5"},
        // ")" without "(" closes what is open and shows the value so far.
        TKeyCase{"'2' + '3' )", "5", false, "5", ""}, TKeyCase{"'2' + '3' ) =", "5"},
        TKeyCase{"'2' + '3' ) * '4' =", "20"},
        // "C" keeps the stacks, "CE" empties them.
        TKeyCase{"( '3' ) C", "0", true, "3", ""}, TKeyCase{"( '3' ) C *", "0", true, "3 0", "*"},
        TKeyCase{"'2' + ( '3' CE", "0", true, "", ""},
        // The "0" they leave is selected, so the next number typed replaces it.
        TKeyCase{"'12' + '7' C \"5\"", "5", true, "12", "+"},
        TKeyCase{"'12' + '7' C \"5\" =", "17"}, TKeyCase{"'2' + CE \"4\"", "4"},
        TKeyCase{"'2' + ( '3' + '4' ) CE", "0", true, "", ""}));

INSTANTIATE_TEST_SUITE_P(
    Failures, KeySequenceTest,
    testing::Values(
        // The failed step's operator and operands are gone; the grids still show the last
        // action that completed.
        TKeyCase{"'5' div '0' =", "0", true, "", "", "Division durch Null", "5", "div"},
        TKeyCase{"'2' + '5' div '0' *", "0", true, "2", "+", "Division durch Null", "2 5", "+ div"},
        // The first step of "=" succeeded and was shown, the second failed.
        TKeyCase{"'7' div ( '0' * '3' =", "3", true, "", "", "Division durch Null", "7 0", "div ("},
        TKeyCase{"'2' + '' =", "", true, "", "", BadEmpty.c_str(), "2", "+"},
        TKeyCase{"'5 ' + '1' =", "1", true, "", "", BadTrailingBlank.c_str(), "5 ", "+"},
        TKeyCase{"'-' * '1' =", "1", true, "", "", BadSign.c_str(), "-", "*"},
        TKeyCase{"'2147483648' + '1' =", "1", true, "", "", BadTooLarge.c_str(), "2147483648", "+"},
        // The right operand is converted first.
        TKeyCase{"'x' + 'y' =", "y", true, "", "", BadY.c_str(), "x", "+"},
        TKeyCase{"'x' ^ '1' =", "1", true, "", "", BadX.c_str(), "x", "^"},
        TKeyCase{"'' + '1' =", "1", true, "", "", BadEmpty.c_str(), "", "+"},
        TKeyCase{"'+' + '1' =", "1", true, "", "", BadPlus.c_str(), "+", "+"},
        TKeyCase{"'$' + '1' =", "1", true, "", "", BadDollar.c_str(), "$", "+"},
        // An operator key that fails keeps the input's text and does not push its operator.
        TKeyCase{"'x' + '1' +", "1", true, "", "", BadX.c_str(), "x", "+"},
        // After a failure the keys go on with what is left.
        TKeyCase{"'5' div '0' = =", "0", true, "", "", "Division durch Null"},
        TKeyCase{"'5' div '0' = C '3' + '4' =", "7", true, "", "", "Division durch Null"},
        TKeyCase{"'2' + '5' div '0' * '3' =", "5", true, "", "", "Division durch Null"},
        // A failure inside a parenthesis leaves its "(" for the next ")".
        TKeyCase{"'1' + ( '4' div '0' )", "0", true, "1", "+ (", "Division durch Null", "1 4",
                 "+ ( div"},
        TKeyCase{"'1' + ( '4' div '0' ) ) =", "1", true, "", "", "Division durch Null"},
        // After a failure has emptied ODK with the input field disabled, the missing operands
        // are reported, nothing more is taken, and "C" lets the calculation go on.
        TKeyCase{"'2' + '5' div ( '0' ) * =", "0", false, "2", "+",
                 "Division durch Null | Zu wenige Operanden im Operandenkeller", "2 5 0", "+ div"},
        TKeyCase{"'2' + '5' div ( '0' ) * = C =", "2", true, "", "",
                 "Division durch Null | Zu wenige Operanden im Operandenkeller"},
        TKeyCase{"'5' div ( '0' ) + +", "0", false, "", "",
                 "Division durch Null | Zu wenige Operanden im Operandenkeller", "5 0", "div"},
        TKeyCase{"'5' div ( '0' ) + )", "0", false, "", "",
                 "Division durch Null | Zu wenige Operanden im Operandenkeller", "5 0", "div"},
        TKeyCase{"'5' div ( '0' ) + CE '4' =", "4", true, "", "", "Division durch Null"}));

TEST(Calculator, StartsWithEmptyGridsScrolledToTheBottom) {
    TFixture f;
    EXPECT_TRUE(f.Calc.ODK().IsEmpty());
    EXPECT_TRUE(f.Calc.OTK().IsEmpty());
    EXPECT_EQ(f.OdkGrid.Cells, std::vector<std::string>(20));
    EXPECT_EQ(f.OdkGrid.TopRow, 13);
    EXPECT_EQ(f.OtkGrid.TopRow, 13);
}

TEST(Calculator, OperatorAndOpenParenthesisSelectTheInputButEqualsDoesNot) {
    TFixture f;
    f.Run("'2' +");
    EXPECT_TRUE(f.Input.Selected);
    EXPECT_TRUE(f.Input.Focused);
    f.Input.Type("3"); // replaces the shown "2"
    f.Run("=");
    EXPECT_EQ(f.Input.Text(), "5");
    EXPECT_FALSE(f.Input.Selected);
    f.Input.Focused = false;
    f.Run("(");
    EXPECT_TRUE(f.Input.Selected);
    EXPECT_TRUE(f.Input.Focused);
}

// However often a key's steps show the stacks, the grids get what changed, once, at its end; a
// failing key too, with the picture its last completed step showed.
TEST(Calculator, AKeyWritesOnlyTheCellsItChanges) {
    const struct {
        const char* Before;
        const char* Key;
        int OdkWrites, OtkWrites;
    } cases[] = {
        {"'2' + '3' * '4'", "=", 2, 2},     // two reductions, then both stacks empty
        {"'1' + '2'", "+", 1, 0},           // 3 replaces 1, "+" stays "+"
        {"'7'", "+", 1, 1},                 // one new cell each
        {"'2' + '5' div '0'", "*", 0, 0},   // fails before its first picture
        {"'7' div ( '0' * '3'", "=", 0, 1}, // 3 * 0 shown as 7 0 and "div (", then fails
        {"( ( ( ( ( ( (", "(", 0, 2},       // the eighth row scrolls the grid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " " + c.Key);
        TFixture f;
        f.Run(c.Before);
        f.OdkGrid.Writes = f.OtkGrid.Writes = 0;
        f.Run(c.Key);
        EXPECT_EQ(f.OdkGrid.Writes, c.OdkWrites);
        EXPECT_EQ(f.OtkGrid.Writes, c.OtkWrites);
    }
}

TEST(Calculator, DeepNestingGrowsTheGrids) {
    TFixture f;
    for (int i = 0; i < 30; ++i)
        f.Run("'1' + (");
    EXPECT_EQ(f.OdkGrid.RowCount(), 30);
    EXPECT_EQ(f.OtkGrid.RowCount(), 60);
    EXPECT_EQ(f.OtkGrid.Cells.front(), "(");
    f.Run("'1' =");
    EXPECT_EQ(f.Input.Text(), "31");
}

TEST(Arithmetic, PriorityByFirstCharacter) {
    EXPECT_EQ(Priority("("), 0);
    EXPECT_EQ(Priority("+"), 1);
    EXPECT_EQ(Priority("--"), 1);
    EXPECT_EQ(Priority("*"), 2);
    EXPECT_EQ(Priority("div"), 2);
    EXPECT_EQ(Priority("^"), 3);
}

TEST(Arithmetic, PowerEqualsRepeatedMultiplicationIn16Bits) {
    for (std::int32_t base : {-70000, -32768, -3, -1, 0, 1, 2, 3, 255, 32767, 65535, 123457}) {
        std::int16_t expected = 1;
        for (std::int32_t e = 0; e <= 40; ++e) {
            EXPECT_EQ(Power16(base, e), expected) << base << " ^ " << e;
            expected = CutTo16Bits(std::int64_t(expected) * base);
        }
    }
}

} // namespace
