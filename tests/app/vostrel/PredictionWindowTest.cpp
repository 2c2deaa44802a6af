/*
 * Takes one insertion into a search tree through the prediction mode of the main window, from the
 * operation item to Escape. The fixture puts a small tree straight into the editor's model, opens
 * the operation menu for its pointer and keeps a copy of the model. The test then runs the item,
 * submits the untouched prediction and leaves, and checks the model against that copy before and
 * after the real result is shown.
 */
#include "MainWindowFixture.h"
#include "PredictionBar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

class PredictionWindowTest : public MainWindowTest {
protected:
    // The search tree 50 with 30 left of it, prediction on, the tree's pointer active.
    void SetUp() override {
        MainWindowTest::SetUp();
        TSettings s = AllOptionsOn();
        s.Options[Opt::Vorhersage].Allowed = 1;
        WriteOptions(s);
        Start();
        TEditor& e = Window->Editor;
        e.Model.Kind = skTree;
        ResetModel(e.Model);
        for (const auto& [j, content] : {std::pair{1, "50"}, std::pair{2, "30"}}) {
            e.Model.Component(j).InUse = 1;
            e.Model.Component(j).Content = content;
            e.Model.Component(j).Successors = {RefNil, RefNil};
            e.Model.Component(j).X = static_cast<std::int16_t>(100 * j);
            e.Model.Component(j).Y = static_cast<std::int16_t>(100 * j);
        }
        // Slot 2 is the left successor and slot 1 the right one, so 30 hangs left of 50.
        e.Model.Successor(1, 2) = 2;
        e.Model.Pointer(1).Target = 1;
        Window->RefreshView();
        Window->Apply(e.OpenOperationMenu(1));
        // Copied last, so that whatever the calls above do to the model is already part of the
        // reference.
        Before = e.Model;
    }
    TPredictionBar& Bar() { return *Window->findChild<TPredictionBar*>("P_Vorhersage"); }
    void Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(Window.get(), static_cast<Qt::Key>(key), m);
        QCoreApplication::processEvents();
    }
    // Compares raw memory, padding included, which is stricter than comparing field by field and
    // works only while the state is plain data.
    bool SameBytes(const TModelState& a, const TModelState& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    TModelState Before;
};

TEST_F(PredictionWindowTest, ByKeysTheResultIsMarkedAndEscapeLeavesAllAsBefore) {
    Dialogs.InputAnswers = {"40"};
    Window->RunOperationItem(TOperationId::SuchEinfgen1);
    ASSERT_TRUE(Bar().isVisible());
    EXPECT_TRUE(Bar().B_Ausfuehren->isVisible());
    EXPECT_FALSE(Bar().L_Vorhersage->text().isEmpty());
    // Running the item has only opened the prediction; the insertion has not reached the model
    // yet.
    EXPECT_TRUE(SameBytes(Window->Editor.Model, Before));

    // The prediction left as it is, run with Ctrl+Return: 40 was missed.
    Key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(Window->Editor.Prediction().Phase, TPredictionPhase::Shown);
    // 40 is less than 50, so it goes left to 30, and greater than 30, so it becomes the right
    // successor there, in component 3, the first one SetUp left unused.
    EXPECT_EQ(Model().Successor(2, 1), 3) << "the real result: 40 right of 30";
    EXPECT_EQ(Bar().L_Vorhersage->text().toStdString(),
              "Baum richtig, Komponente mit 30: Rechts falsch (erwartet Komponente mit 40), "
              "Komponente mit 40 fehlt bei dir.");
    EXPECT_TRUE(Bar().B_Weiter->isVisible());

    Key(Qt::Key_Escape);
    EXPECT_EQ(Window->Editor.Prediction().Phase, TPredictionPhase::Idle);
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_TRUE(SameBytes(Model(), Before));
}

} // namespace
