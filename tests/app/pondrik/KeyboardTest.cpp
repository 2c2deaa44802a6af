#include "WindowFixture.h"

#include <QInputMethodEvent>

#include <random>

namespace {

// What the window shows after a sequence, and what it said on the way.
struct TShown {
    QString Input;
    bool Enabled;
    QString Odk;
    QString Otk;
    QStringList Errors;
    QString Protocol;
    bool operator==(const TShown&) const = default;
};

void PrintTo(const TShown& s, std::ostream* os) {
    *os << "input " << s.Input.toStdString() << (s.Enabled ? "" : " (disabled)") << ", ODK ["
        << s.Odk.toStdString() << "], OTK [" << s.Otk.toStdString() << "], errors ["
        << s.Errors.join(" | ").toStdString() << "]\n"
        << s.Protocol.toStdString();
}

class Keyboard : public CalculatorWindow {
protected:
    TShown Shown() const {
        const TF_Taschenrechner& w = *Window;
        return {w.E_Eingabe->text(),
                w.E_Eingabe->isEnabled(),
                BottomUp(w.SG_ODK),
                BottomUp(w.SG_OTK),
                Errors,
                QString::fromStdString(w.Calculator().Protocol().Text())};
    }

    // One keystroke, to whichever control has the focus, as the keyboard delivers it.
    // "\x1b" is Escape, "\x7f" Delete, "\r" Return.
    void Keystroke(char c) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = Window.get();
        switch (c) {
        case '\x1b':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case '\x7f':
            QTest::keyClick(target, Qt::Key_Delete);
            break;
        case '\r':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        default:
            QTest::keyClick(target, c);
            break;
        }
    }
    void TypeKeys(const std::string& keys) {
        for (char c : keys)
            Keystroke(c);
    }

    QAbstractButton* KeyNamed(const QString& caption) const {
        TF_Taschenrechner& w = *Window;
        for (QAbstractButton* key : std::initializer_list<QAbstractButton*>{
                 w.B_Plus, w.B_Minus, w.B_Mal, w.B_Durch, w.B_Gleich, w.B_Klammerauf, w.B_Klammerzu,
                 w.B_Potenz, w.P_Clear, w.P_ClearAll})
            if (key->text() == caption)
                return key;
        return nullptr;
    }
    // Blank-separated: key captions are clicked, anything else is a number typed into the field
    // (replacing a selected text; a disabled field takes none).
    void ClickKeys(const QString& sequence) {
        for (const QString& token : sequence.split(' ', Qt::SkipEmptyParts)) {
            if (QAbstractButton* key = KeyNamed(token))
                Click(key);
            else if (Window->E_Eingabe->isEnabled())
                Window->E_Eingabe->insert(token);
        }
    }

    // The same sequence typed into a new window and clicked in another one.
    std::pair<TShown, TShown> TypedAndClicked(const std::string& typed, const QString& clicked) {
        Open();
        TypeKeys(typed);
        TShown byKeyboard = Shown();
        Open();
        ClickKeys(clicked);
        return {byKeyboard, Shown()};
    }
};

struct TTypedCase {
    const char* Typed;
    const char* Clicked;
    const char* Result; // the input field at the end
};

std::ostream& operator<<(std::ostream& os, const TTypedCase& c) {
    return os << c.Clicked;
}

class TypedExpression : public Keyboard, public testing::WithParamInterface<TTypedCase> {};

TEST_P(TypedExpression, GivesWhatClickingGives) {
    const auto [typed, clicked] = TypedAndClicked(GetParam().Typed, GetParam().Clicked);
    EXPECT_EQ(typed, clicked);
    EXPECT_EQ(typed.Input, GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, TypedExpression,
    testing::Values(
        TTypedCase{"2+3*4=", "2 + 3 * 4 =", "14"},
        // Blanks between the parts are skipped, also where ")" left the field disabled.
        TTypedCase{"2 + ( 3 + 4 ) * 5 =", "2 + ( 3 + 4 ) * 5 =", "37"},
        TTypedCase{" 2 * - 3 = ", "2 * -3 =", "-6"},
        // ")" disables the field and the keys take the keystrokes.
        TTypedCase{"2+(3+4)*5=", "2 + ( 3 + 4 ) * 5 =", "37"},
        TTypedCase{"((3))=", "( ( 3 ) ) =", "3"}, TTypedCase{"2+3)*4\r", "2 + 3 ) * 4 =", "20"},
        TTypedCase{"(3)5=", "( 3 ) 5 =", "3"},
        TTypedCase{"(3)\x1b"
                   "5=",
                   "( 3 ) CE 5 =", "5"},
        TTypedCase{"200*200\r", "200 * 200 =", "-25536"}, TTypedCase{"7-2=", "7 -- 2 =", "5"},
        TTypedCase{"2^3^2=", "2 ^ 3 ^ 2 =", "64"},
        TTypedCase{"100/10/5=", "100 div 10 div 5 =", "2"}, TTypedCase{"$1F+1=", "$1F + 1 =", "32"},
        // A sign where the field awaits a number: at the start, after an operator, after "(".
        TTypedCase{"-7/2=", "-7 div 2 =", "-3"}, TTypedCase{"2*-3=", "2 * -3 =", "-6"},
        TTypedCase{"+5-+3=", "+5 -- +3 =", "2"}, TTypedCase{"(-3)*2=", "( -3 ) * 2 =", "-6"},
        TTypedCase{"--5=", "--5 =", "--5"}, TTypedCase{"-=", "- =", "-"},
        // After "=" the result is a complete number: "-" is the operator.
        TTypedCase{"2+3=-1=", "2 + 3 = -- 1 =", "4"}, TTypedCase{"2+3==", "2 + 3 = =", "5"},
        // Delete with nothing selected is "C"; with the selected value it deletes that first.
        TTypedCase{"12+7\x7f"
                   "5=",
                   "12 + 7 C 5 =", "17"},
        TTypedCase{"12+\x7f\x7f"
                   "5=",
                   "12 + C 5 =", "17"},
        TTypedCase{"(3)\x7f*2=", "( 3 ) C * 2 =", "0"},
        // Failures report the same and the keys go on.
        TTypedCase{"5/0=\x1b"
                   "4+1=",
                   "5 div 0 = CE 4 + 1 =", "5"},
        TTypedCase{"5/(0)+\x7f=", "5 div ( 0 ) + C =", "0"}));

TEST_F(Keyboard, RandomExpressionsGiveWhatClickingGives) {
    std::mt19937 random(13);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    enum TToken { Number, Operator, OpenParen, CloseParen, Equals, Clear, ClearAll };
    // Mostly well-formed: a value is followed by an operator, an operator by a value; a few keys
    // out of turn.
    const auto pickAfterValue = [&] {
        static const TToken table[] = {Operator, Operator, Operator, Operator,   Operator,
                                       Operator, Operator, Operator, CloseParen, CloseParen,
                                       Equals,   Equals,   Equals,   OpenParen,  Clear,
                                       ClearAll, Number};
        return table[random() % std::size(table)];
    };
    const auto pickAfterOperator = [&] {
        static const TToken table[] = {Number,    Number,    Number,    Number,   Number,
                                       Number,    Number,    Number,    Number,   Number,
                                       OpenParen, OpenParen, OpenParen, Operator, CloseParen,
                                       Equals,    Clear,     ClearAll};
        return table[random() % std::size(table)];
    };
    for (int round = 0; round < 60; ++round) {
        Open();
        QStringList clicked;
        qsizetype errorsBefore = 0;
        bool afterValue = false;
        const int length = 3 + int(random() % 16);
        for (int i = 0; i < length; ++i) {
            const TInputEdit* field = Window->E_Eingabe;
            const QString text = field->text().trimmed();
            const bool awaitsNumber =
                field->isEnabled() &&
                (text.isEmpty() || text == "+" || text == "-" ||
                 (field->hasSelectedText() && field->selectedText() == field->text()));
            // After a failure a learner starts again with "C" or "CE". (A clicked key that fails
            // has taken the focus and with it the field's selection, so what typing does next
            // differs from the keyboard's, where the focus and the selection stay.)
            const bool failed = Errors.size() > errorsBefore;
            errorsBefore = Errors.size();
            const TToken token = failed       ? (chance(50) ? Clear : ClearAll)
                                 : afterValue ? pickAfterValue()
                                              : pickAfterOperator();
            afterValue = token == Number || token == CloseParen || token == Equals;
            // A learner may write the parts apart.
            if (chance(20))
                TypeKeys(" ");
            switch (token) {
            case Number: {
                std::string number = std::to_string(chance(40)   ? random() % 10
                                                    : chance(60) ? random() % 1000
                                                                 : random() % 70000);
                if (awaitsNumber && chance(25))
                    number.insert(0, chance(80) ? "-" : "+");
                TypeKeys(number);
                clicked << QString::fromStdString(number);
                break;
            }
            case Operator: {
                // "+" and "-" would be the sign here.
                static const char* const ops[][2] = {
                    {"*", "*"}, {"/", "div"}, {"^", "^"}, {"+", "+"}, {"-", "--"}};
                const auto& op = ops[random() % (awaitsNumber ? 3 : 5)];
                TypeKeys(op[0]);
                clicked << op[1];
                break;
            }
            case OpenParen:
                TypeKeys("(");
                clicked << "(";
                break;
            case CloseParen:
                TypeKeys(")");
                clicked << ")";
                break;
            case Equals:
                TypeKeys(chance(50) ? "=" : "\r");
                clicked << "=";
                break;
            case Clear:
                // A selection is deleted by the first Delete.
                if (field->hasFocus() && field->hasSelectedText())
                    TypeKeys("\x7f");
                TypeKeys("\x7f");
                clicked << "C";
                break;
            case ClearAll:
                TypeKeys("\x1b");
                clicked << "CE";
                break;
            }
        }
        TypeKeys(" =");
        clicked << "=";
        const TShown typed = Shown();
        Open();
        ClickKeys(clicked.join(' '));
        ASSERT_EQ(typed, Shown()) << clicked.join(' ').toStdString();
    }
}

TEST_F(Keyboard, TypingAtAKeyGoesIntoTheField) {
    // "=" by mouse keeps the focus on its key; "C" by mouse takes none.
    Type("6");
    Click(Window->B_Gleich);
    Click(Window->P_Clear);
    ASSERT_EQ(QApplication::focusWidget(), Window->B_Gleich);
    TypeKeys("-5+1=");
    EXPECT_EQ(Window->E_Eingabe->text(), "-4");
    EXPECT_EQ(QApplication::focusWidget(), Window->E_Eingabe);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(Keyboard, AComposedCaretIsTheKeyAndOtherCompositionsAreText) {
    // On a German keyboard "^" is a dead key: the character arrives composed, not as a keystroke.
    const auto compose = [&](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(Window->E_Eingabe, &event);
    };
    TypeKeys("2");
    compose("^");
    TypeKeys("3");
    EXPECT_EQ(Window->Calculator().OTK().Top(), "^");
    TypeKeys("\r");
    EXPECT_EQ(Window->E_Eingabe->text(), "8");
    compose(QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(Window->E_Eingabe->text(), QString::fromUtf8("8\xC3\xA9"));
}

} // namespace
