/*
 * Checks the calculator's written protocol, in which each key pressed gets a line naming the steps
 * it caused. A case gives a key sequence, which TFixture feeds to a calculator on fakes, and the
 * exact lines expected afterwards. The constants and the helpers Push and Result supply the
 * recurring German phrases, so a case spells out mainly its reductions and failures. The suites
 * cover normal evaluation, wrapped results, parentheses, clearing and failures; two plain tests at
 * the end check the joined text and the exact power.
 */
#include "calc/Protocol.h"
#include "CalcFakes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The quoted texts in Keys set the input field directly and give no line of their own; their value
// appears when a later key pushes it.
struct TProtocolCase {
    const char* Keys; // as TFixture::Run reads them
    // One entry for each key, plus an empty one before "C" or "CE" unless the protocol is still
    // empty.
    std::vector<std::string> Lines;
};

// Lets GoogleTest name a failing case by its key sequence.
std::ostream& operator<<(std::ostream& os, const TProtocolCase& c) {
    return os << c.Keys;
}

class ProtocolTest : public testing::TestWithParam<TProtocolCase> {};

// Each case gets a fresh fixture, so the lines from 0 on are the whole protocol. Comparing the
// vectors also checks their number: a superfluous or missing line fails as well as a wrong one.
TEST_P(ProtocolTest, OneLinePerKeyWithItsSteps) {
    TFixture f;
    f.Run(GetParam().Keys);
    EXPECT_EQ(f.Calc.Protocol().LinesFrom(0), GetParam().Lines);
}

// Operators and keys as they are written in a line.
const std::string Plus = "Taste \xE2\x80\x9E+\xE2\x80\x9C: ";
// Like the other operator prefixes, this is followed by the push of the input, or by the note that
// the input is locked when the key comes after ")".
const std::string Times = "Taste \xE2\x80\x9E*\xE2\x80\x9C: ";
// The literal is split because a hex escape takes in every hex digit that follows: without the
// break, the "d" of "div" would become part of \x9E. "Clear", "ClearAll" and "Overflow" are split
// for the same reason, before "C" and "b".
const std::string Div = "Taste \xE2\x80\x9E"
                        "div\xE2\x80\x9C: ";
// Equal priorities reduce from the left, for "^" too: '2' ^ '3' ^ '2' gives 2 ^ 3 = 8 at the
// second "^" and 8 ^ 2 = 64 at "=".
const std::string Pow = "Taste \xE2\x80\x9E^\xE2\x80\x9C: ";
// The subtraction key is written with two hyphens, which keeps it apart from the sign of a number
// such as "-7".
const std::string Minus = "Taste \xE2\x80\x9E--\xE2\x80\x9C: ";
// A complete line, unlike the prefixes around it: "(" goes onto the operator stack without pushing
// the input or reducing anything.
const std::string Open = "Taste \xE2\x80\x9E(\xE2\x80\x9C: ( auf den Operatorenkeller";
// What follows is the push of the input, the reductions back to the nearest "(", the removal of
// that "(" and the locking of the input with the value. Without a "(" the reductions run until the
// operator stack is empty, and the line says that none was found.
const std::string Close = "Taste \xE2\x80\x9E)\xE2\x80\x9C: ";
// What follows is the push of the input, the reductions until the operator stack is empty and then
// the result. A "(" still open on the way is taken off with a note of its own.
const std::string Equals = "Taste \xE2\x80\x9E=\xE2\x80\x9C: ";
// Complete as it stands. The stacks are kept, so operands and operators from before "C" still take
// part in the keys after it.
const std::string Clear = "Taste \xE2\x80\x9E"
                          "C\xE2\x80\x9C: Eingabe auf 0, die Keller bleiben";
const std::string ClearAll = "Taste \xE2\x80\x9E"
                             "CE\xE2\x80\x9C: Eingabe auf 0, beide Keller geleert";
// Opens the bracket only; a case adds the cut value and the closing ")". The cut value is the
// exact one brought into the signed 16-bit range in steps of 65536: 200 * 200 = 40000 becomes
// 40000 - 65536 = -25536, and 70000 becomes 4464.
const std::string Overflow = " (16-Bit-\xC3\x9C"
                             "berlauf: ";
// Follows the offending text in single quotes. The message names the operand that failed to
// convert, while the words before it name the whole reduction: for '2' + '' the reduction is given
// with both operands, the message with '' alone.
const std::string NoInteger = " ist kein g\xC3\xBCltiger Integerwert";
// An empty operand is written as a bare pair of quotation marks, since otherwise nothing would be
// seen where it is pushed or used.
const std::string Empty = "\xE2\x80\x9E\xE2\x80\x9C";

// Ends with the separator because a push is always followed by another step in the same line. The
// operand is passed as the line shows it, so a text such as " 1" comes with its quotation marks
// already around it.
std::string Push(const std::string& operand) {
    return operand + " auf den Operandenkeller; ";
}
// Has no separator at its end, as taking the result off the operand stack is the last step of a
// successful "=".
std::string Result(const std::string& value) {
    return "Ergebnis " + value + " vom Operandenkeller in die Eingabe";
}

// In the first case "*" binds tighter than "+", so pressing it reduces nothing, and "=" then works
// from the top: 3 * 4 = 12, then 2 + 12 = 14. In the second, ")" leaves 7 on the operand stack and
// locks the input, so the next "*" must not push the 7 again. In the last, the second "=" finds no
// operator, pushes the 5 shown and takes it straight back.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ProtocolTest,
    testing::Values(
        TProtocolCase{"'2' + '3' * '4' =",
                      {Plus + Push("2") + "+ auf den Operatorenkeller",
                       Times + Push("3") + "* auf den Operatorenkeller",
                       Equals + Push("4") + "Reduktion: 3 * 4 = 12, 12 auf den Operandenkeller; " +
                           "Reduktion: 2 + 12 = 14, 14 auf den Operandenkeller; " + Result("14")}},
        // "*" after ")" pushes nothing and reduces nothing.
        TProtocolCase{
            "'2' + ( '3' + '4' ) * '5' =",
            {Plus + Push("2") + "+ auf den Operatorenkeller", Open,
             Plus + Push("3") + "+ auf den Operatorenkeller",
             Close + Push("4") + "Reduktion: 3 + 4 = 7, 7 auf den Operandenkeller; " +
                 "( vom Operatorenkeller genommen; " +
                 "Eingabe zeigt den Klammerwert 7 und ist gesperrt",
             Times + "Eingabe gesperrt, nichts auf den Operandenkeller; * auf den Operatorenkeller",
             Equals + Push("5") + "Reduktion: 7 * 5 = 35, 35 auf den Operandenkeller; " +
                 "Reduktion: 2 + 35 = 37, 37 auf den Operandenkeller; " + Result("37")}},
        // A reduction inside the loop of an operator key, left-associative "^".
        TProtocolCase{"'2' ^ '3' ^ '2' =",
                      {Pow + Push("2") + "^ auf den Operatorenkeller",
                       Pow + Push("3") + "Reduktion: 2 ^ 3 = 8, 8 auf den Operandenkeller; " +
                           "^ auf den Operatorenkeller",
                       Equals + Push("2") + "Reduktion: 8 ^ 2 = 64, 64 auf den Operandenkeller; " +
                           Result("64")}},
        TProtocolCase{
            "'2' + '3' = =",
            {Plus + Push("2") + "+ auf den Operatorenkeller",
             Equals + Push("3") + "Reduktion: 2 + 3 = 5, 5 auf den Operandenkeller; " + Result("5"),
             Equals + Push("5") + Result("5")}}));

// The "=" line of "LEFT OP RIGHT =" for each of these: its reduction, wrapped where the value
// does not fit 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Reductions, ProtocolTest,
    testing::Values(
        TProtocolCase{"'200' * '200' =",
                      {Times + Push("200") + "* auf den Operatorenkeller",
                       Equals + Push("200") + "Reduktion: 200 * 200 = 40000" + Overflow +
                           "-25536), -25536 auf den Operandenkeller; " + Result("-25536")}},
        TProtocolCase{"'32767' + '1' =",
                      {Plus + Push("32767") + "+ auf den Operatorenkeller",
                       Equals + Push("1") + "Reduktion: 32767 + 1 = 32768" + Overflow +
                           "-32768), -32768 auf den Operandenkeller; " + Result("-32768")}},
        TProtocolCase{"'70000' + '0' =",
                      {Plus + Push("70000") + "+ auf den Operatorenkeller",
                       Equals + Push("0") + "Reduktion: 70000 + 0 = 70000" + Overflow +
                           "4464), 4464 auf den Operandenkeller; " + Result("4464")}},
        TProtocolCase{"'-7' div '2' =",
                      {Div + Push("-7") + "div auf den Operatorenkeller",
                       Equals + Push("2") +
                           "Reduktion: -7 div 2 = -3, -3 auf den Operandenkeller; " +
                           Result("-3")}},
        TProtocolCase{"'7' -- '2' =",
                      {Minus + Push("7") + "-- auf den Operatorenkeller",
                       Equals + Push("2") + "Reduktion: 7 -- 2 = 5, 5 auf den Operandenkeller; " +
                           Result("5")}},
        TProtocolCase{"'2' ^ '-1' =",
                      {Pow + Push("2") + "^ auf den Operatorenkeller",
                       Equals + Push("-1") + "Reduktion: 2 ^ -1 = 1, 1 auf den Operandenkeller; " +
                           Result("1")}},
        // Beyond 64 bits the exact value is not named, only the cut one.
        TProtocolCase{"'3' ^ '2147483647' =",
                      {Pow + Push("3") + "^ auf den Operatorenkeller",
                       Equals + Push("2147483647") + "Reduktion: 3 ^ 2147483647" + Overflow +
                           "-21845), -21845 auf den Operandenkeller; " + Result("-21845")}},
        // Operands are named as they lie on the stack.
        TProtocolCase{"'$1F' + ' 1' =",
                      {Plus + Push("$1F") + "+ auf den Operatorenkeller",
                       Equals + Push("\xE2\x80\x9E 1\xE2\x80\x9C") +
                           "Reduktion: $1F + \xE2\x80\x9E 1\xE2\x80\x9C = 32, 32 auf den "
                           "Operandenkeller; " +
                           Result("32")}}));

// In the first case "=" closes the open "(": 3 + 4 = 7, the "(" is removed, then 2 * 7 = 14. The
// two clearing keys differ in what is left behind: after "C" the line for "*" pushes the 0 of the
// input on top of the 3 that stayed, while after "CE" the 4 comes back as the result without a
// reduction, because the earlier 2 and "+" are gone.
INSTANTIATE_TEST_SUITE_P(
    ParenthesesAndSections, ProtocolTest,
    testing::Values(
        TProtocolCase{"'2' * ( '3' + '4' =",
                      {Times + Push("2") + "* auf den Operatorenkeller", Open,
                       Plus + Push("3") + "+ auf den Operatorenkeller",
                       Equals + Push("4") + "Reduktion: 3 + 4 = 7, 7 auf den Operandenkeller; " +
                           "offene ( vom Operatorenkeller genommen; " +
                           "Reduktion: 2 * 7 = 14, 14 auf den Operandenkeller; " + Result("14")}},
        TProtocolCase{"'2' + '3' )",
                      {Plus + Push("2") + "+ auf den Operatorenkeller",
                       Close + Push("3") + "Reduktion: 2 + 3 = 5, 5 auf den Operandenkeller; " +
                           "keine ( auf dem Operatorenkeller; " +
                           "Eingabe zeigt den Klammerwert 5 und ist gesperrt"}},
        // "C" and "CE" start a new section; at the very start no empty line comes first.
        TProtocolCase{"( '3' ) C *",
                      {Open,
                       Close + Push("3") + "( vom Operatorenkeller genommen; " +
                           "Eingabe zeigt den Klammerwert 3 und ist gesperrt",
                       "", Clear, Times + Push("0") + "* auf den Operatorenkeller"}},
        TProtocolCase{"'2' + ( '3' CE '4' =",
                      {Plus + Push("2") + "+ auf den Operatorenkeller", Open, "", ClearAll,
                       Equals + Push("4") + Result("4")}},
        TProtocolCase{"CE C =", {ClearAll, "", Clear, Equals + Push("0") + Result("0")}}));

// A failure names the failed reduction, its message and both stacks as it left them.
INSTANTIATE_TEST_SUITE_P(
    Failures, ProtocolTest,
    testing::Values(
        TProtocolCase{"'5' div '0' =",
                      {Div + Push("5") + "div auf den Operatorenkeller",
                       Equals + Push("0") + "Fehler bei 5 div 0: Division durch Null; " +
                           "Operandenkeller danach leer; Operatorenkeller danach leer"}},
        TProtocolCase{"'2' + '5' div '0' *",
                      {Plus + Push("2") + "+ auf den Operatorenkeller",
                       Div + Push("5") + "div auf den Operatorenkeller",
                       Times + Push("0") + "Fehler bei 5 div 0: Division durch Null; " +
                           "Operandenkeller danach von unten: 2; " +
                           "Operatorenkeller danach von unten: +"}},
        // The right operand is converted first; texts are named in UTF-8.
        TProtocolCase{"'\xE4' + '1' =",
                      {Plus + Push("\xC3\xA4") + "+ auf den Operatorenkeller",
                       Equals + Push("1") + "Fehler bei \xC3\xA4 + 1: '\xC3\xA4'" + NoInteger +
                           "; Operandenkeller danach leer; Operatorenkeller danach leer"}},
        TProtocolCase{"'2' + '' =",
                      {Plus + Push("2") + "+ auf den Operatorenkeller",
                       Equals + Push(Empty) + "Fehler bei 2 + " + Empty + ": ''" + NoInteger +
                           "; Operandenkeller danach leer; Operatorenkeller danach leer"}},
        // Missing operands are no reduction: nothing was taken.
        TProtocolCase{"'5' div ( '0' ) + +",
                      {Div + Push("5") + "div auf den Operatorenkeller", Open,
                       Close + Push("0") + "( vom Operatorenkeller genommen; " +
                           "Eingabe zeigt den Klammerwert 0 und ist gesperrt",
                       Plus + "Eingabe gesperrt, nichts auf den Operandenkeller; " +
                           "Fehler bei 5 div 0: Division durch Null; " +
                           "Operandenkeller danach leer; Operatorenkeller danach leer",
                       Plus + "Eingabe gesperrt, nichts auf den Operandenkeller; " +
                           "Fehler: Zu wenige Operanden im Operandenkeller; " +
                           "Operandenkeller danach leer; Operatorenkeller danach leer"}},
        TProtocolCase{"'1' + ( '4' div '0' )",
                      {Plus + Push("1") + "+ auf den Operatorenkeller", Open,
                       Div + Push("4") + "div auf den Operatorenkeller",
                       Close + Push("0") + "Fehler bei 4 div 0: Division durch Null; " +
                           "Operandenkeller danach von unten: 1; " +
                           "Operatorenkeller danach von unten: + ("}}));

// Text() ends every line with a line feed, the empty one before "C" included, which is why two of
// them stand between the result and the next section.
TEST(Protocol, TextEndsEveryLineAndClearingStartsAfresh) {
    TFixture f;
    f.Run("'1' + '2' = C");
    EXPECT_EQ(f.Calc.Protocol().Text(), Plus + Push("1") + "+ auf den Operatorenkeller\n" + Equals +
                                            Push("2") +
                                            "Reduktion: 1 + 2 = 3, 3 auf den Operandenkeller; " +
                                            Result("3") + "\n\n" + Clear + "\n");
    // Emptied between the two keys, so the "CE" below counts as the very start again and gets no
    // empty line before it.
    f.Calc.ClearProtocol();
    EXPECT_EQ(f.Calc.Protocol().Text(), "");
    f.Run("CE");
    EXPECT_EQ(f.Calc.Protocol().Text(), ClearAll + "\n");
}

// The exact value is what a protocol line can show beside the cut one, so the test sits on the
// edges of the signed 64-bit range.
TEST(Protocol, ExactPowerStopsBeyond64Bits) {
    EXPECT_EQ(ExactPower(2, 62), std::int64_t(1) << 62);
    // The range is not symmetric: -2 to the 63rd is the smallest value and still fits, whereas 2
    // to the 63rd in the next line is one more than the largest and gives no value.
    EXPECT_EQ(ExactPower(-2, 63), INT64_MIN);
    EXPECT_EQ(ExactPower(2, 63), std::nullopt);
    // A huge exponent alone is no reason to give up: powers of -1 and 0 stay small however large
    // it is. The exponent is odd, so the sign remains.
    EXPECT_EQ(ExactPower(-1, 2147483647), -1);
    EXPECT_EQ(ExactPower(0, 2147483647), 0);
    // An exponent of 0 gives 1, even for a base that is itself beyond 16 bits.
    EXPECT_EQ(ExactPower(70000, 0), 1);
}

} // namespace
