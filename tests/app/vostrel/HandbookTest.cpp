// The handbook: every page and picture it links to is there, every page is reached from another,
// and F1 opens the page of the window in front. Its pictures are made with the program's own
// renderer; after a change of the look or of the models below, regenerate them with
//   tests_app_vostrel --gtest_also_run_disabled_tests --gtest_filter='*RegenerateHandbookPictures'
#include "Canvas.h"
#include "Handbuch.h"
#include "MainWindowFixture.h"
#include "ModelText.h"
#include "PictureExport.h"
#include "PredictionLayer.h"
#include "U_Option.h"
#include "U_Passwort.h"
#include "U_dekl_d.h"
#include "U_dekl_l.h"
#include "U_dekl_z.h"
#include "adt/SearchTree.h"
#include "adt/Steps.h"
#include "editor/Editor.h"
#include "rtl/TextFile.h"
#include "view/Arrange.h"
#include "view/StepChange.h"

#include <QBuffer>
#include <QDirIterator>
#include <QPainter>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextBrowser>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

const QString Root = QString::fromLatin1(HelpRoot);

QString PageText(const QString& page) {
    QFile f(Root + QLatin1Char('/') + page);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList HelpFiles(const QString& suffix) {
    QStringList files;
    QDirIterator it(Root);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().endsWith(suffix))
            files << it.fileName();
    }
    files.sort();
    return files;
}

} // namespace

TEST(Handbook, EveryLinkAndPictureResolvesAndEveryPageIsReached) {
    const QStringList pages = HelpFiles(QStringLiteral(".html"));
    ASSERT_TRUE(pages.contains(QString::fromLatin1(HelpContentsPage)));
    const QRegularExpression ref(QStringLiteral(R"re((href|src)="([^"]*)")re"));
    std::set<QString> linked{QString::fromLatin1(HelpContentsPage)};
    std::set<QString> pictures;
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString text = PageText(page);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("<title>[^<]+</title>"))));
        for (auto m = ref.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            const QString target = hit.captured(2).section(QLatin1Char('#'), 0, 0);
            EXPECT_FALSE(target.contains(QLatin1Char(':')))
                << "not in the handbook: " << target.toStdString();
            EXPECT_TRUE(QFile::exists(Root + QLatin1Char('/') + target))
                << "missing: " << target.toStdString();
            (hit.captured(1) == QStringLiteral("src") ? pictures : linked).insert(target);
        }
    }
    for (const QString& page : pages)
        EXPECT_TRUE(linked.count(page) == 1) << "no page links to " << page.toStdString();
    for (const QString& picture : HelpFiles(QStringLiteral(".png")))
        EXPECT_TRUE(pictures.count(picture) == 1) << "unused: " << picture.toStdString();
    // The pages a window opens are there too.
    for (const char* name :
         {"F_Zeiger", "F_dekl_z", "F_Dekl_D", "F_dekl_l", "F_Option", "F_Passwort", "F_Info"}) {
        QWidget w;
        w.setObjectName(QString::fromLatin1(name));
        EXPECT_TRUE(pages.contains(HelpPageFor(&w))) << name;
    }
    // A message box over a dialog explains nothing of its own: the dialog's page.
    QWidget options;
    options.setObjectName(QStringLiteral("F_Option"));
    QMessageBox box(&options);
    EXPECT_EQ(HelpPageFor(&box), QStringLiteral("optionen.html"));
    QInputDialog input(&options);
    EXPECT_EQ(HelpPageFor(&input), QStringLiteral("operationen.html"));
}

class HandbookWindowTest : public MainWindowTest {
protected:
    // F1 in w (its focus widget when it has one); the page the help window then shows.
    std::string PressF1(QWidget* w) {
        QWidget* target = w->focusWidget() != nullptr ? w->focusWidget() : w;
        QTest::keyClick(target, Qt::Key_F1);
        THelpWindow* help = Window->Handbook->Window();
        if (help == nullptr || !help->isVisible())
            return "(keine Hilfe)";
        // A page that was not found leaves the browser empty.
        if (help->Browser()->toPlainText().trimmed().isEmpty())
            return "(leer) " + help->Page().toString().toStdString();
        return help->Page().fileName().toStdString();
    }
};

TEST_F(HandbookWindowTest, F1OpensThePageOfTheWindowInFront) {
    Start();
    EXPECT_EQ(PressF1(Window.get()), "index.html");
    EXPECT_EQ(Window->Inhalt1->shortcut(), QKeySequence(Qt::Key_F1));
    Window->Handbook->Window()->close();

    // The dialogs, each shown over the main window as the program shows them.
    TF_dekl_z pointerNames(Window.get());
    TF_Dekl_D treeNames(Window.get());
    TF_dekl_l listNames(Window.get());
    TF_Option options(Window.get());
    TF_Passwort password(Window.get());
    const std::vector<std::pair<QDialog*, std::string>> dialogs = {
        {&pointerNames, "zeigernamen.html"},  {&treeNames, "nachfolgernamen.html"},
        {&listNames, "nachfolgernamen.html"}, {&options, "optionen.html"},
        {&password, "passwort.html"},
    };
    for (const auto& [dialog, page] : dialogs) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(PressF1(dialog), page);
        // A key the dialog does not see: F1 opened no help of the dialog's own and typed nothing.
        dialog->hide();
    }

    // Links lead on; Zurück returns.
    THelpWindow* help = Window->Handbook->Window();
    help->Open(QStringLiteral("index.html"));
    help->Browser()->setSource(QUrl(QStringLiteral("baum.html")));
    EXPECT_EQ(help->Page().fileName(), QStringLiteral("baum.html"));
    EXPECT_FALSE(help->Browser()->document()->isEmpty());
    help->Browser()->backward();
    EXPECT_EQ(help->Page().fileName(), QStringLiteral("index.html"));
}

// The handbook's pictures, drawn from small models with the export renderer.
// The first page begins as the program's first status line does.
TEST(Handbook, TheFirstPageGivesTheGreetingOfTheStart) {
    QString page = PageText(QString::fromLatin1(HelpContentsPage));
    page.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(page.contains(ModelToQString(GreetingSentence))) << page.toStdString();
}

TEST(HandbookPictures, DISABLED_RegenerateHandbookPictures) {
    const std::filesystem::path dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
        "app" / "vostrel" / "hilfe";
    TCanvas canvas;
    const TScreenLook look = canvas.Look();
    const auto model = [](TStructureKind kind) {
        TModelState m{};
        m.PointerNames = StartupPointerNames();
        m.Kind = kind;
        ResetModel(m);
        for (int i = 1; i <= PointerCount; ++i)
            m.Pointer(i).InUse = 0;
        return m;
    };
    const auto pointer = [](TModelState& m, int i, int x, int y, TComponentRef target) {
        m.Pointer(i).InUse = 1;
        m.Pointer(i).X = static_cast<std::int16_t>(x);
        m.Pointer(i).Y = static_cast<std::int16_t>(y);
        m.Pointer(i).Target = target;
    };
    const auto component = [](TModelState& m, int j, int x, int y, const char* content,
                              TComponentRef next, TComponentRef left = RefNil) {
        m.Component(j).InUse = 1;
        m.Component(j).X = static_cast<std::int16_t>(x);
        m.Component(j).Y = static_cast<std::int16_t>(y);
        m.Component(j).Content.Assign(content);
        m.Successor(j, 1) = next;
        m.Successor(j, 2) = left;
    };
    const auto save = [&](const char* name, const TModelState& m,
                          const std::function<void(TScreen&)>& adjust = {}) {
        TScreen s;
        RefreshView(m, s);
        if (adjust)
            adjust(s);
        const QByteArray png = PictureBytes(s, look, TPictureFormat::Png, QString());
        WriteFileAtomic(dir / name, std::string_view(png.constData(), std::size_t(png.size())));
    };

    TModelState list = model(skList);
    component(list, 1, 110, 20, "7", 2);
    component(list, 2, 230, 20, "9", RefNil);
    pointer(list, 1, 10, 20, 1);
    pointer(list, 2, 130, 100, 2);
    save("liste.png", list);

    TModelState window = model(skList);
    component(window, 1, 110, 20, "Anna", 2);
    component(window, 2, 230, 20, "Ben", 3);
    component(window, 3, 350, 20, "Cem", RefNil);
    pointer(window, 1, 10, 20, 1);
    pointer(window, 3, 130, 100, 2);
    pointer(window, 2, 250, 100, 3);
    save("fenster.png", window);

    TModelState pointers = model(skList);
    pointer(pointers, 1, 10, 10, RefNil);
    pointer(pointers, 2, 10, 70, 1);
    component(pointers, 1, 130, 66, "42", RefUndefined);
    save("zeiger.png", pointers);

    TModelState colours = model(skGeneralList);
    pointer(colours, 1, 10, 20, 1);
    component(colours, 1, 110, 16, "direkt", 2);
    component(colours, 2, 230, 16, "erreicht", RefNil);
    component(colours, 3, 350, 16, "verloren", RefNil);
    save("farben.png", colours);
    save("speicher.png", colours, [](TScreen& s) {
        TScreen table;
        table.Memory = s.Memory;
        table.MemoryPanel.Visible = true;
        table.MemoryPanel.X = 0;
        table.MemoryPanel.Y = 0;
        s = table;
    });

    // 50, 30, 70, 20 and 40 inserted below a pointer near the left edge: arranged, the left half
    // would lie outside, so the whole tree has moved right into view.
    TModelState tree = model(skTree);
    pointer(tree, 1, 10, 0, 1);
    component(tree, 1, 10, 80, "50", 3, 2);
    component(tree, 2, 0, 0, "30", 5, 4);
    component(tree, 3, 0, 0, "70", RefNil, RefNil);
    component(tree, 4, 0, 0, "20", RefNil, RefNil);
    component(tree, 5, 0, 0, "40", RefNil, RefNil);
    ArrangeFrom(tree, tree.Pointer(1), 648);
    save("baum.png", tree);

    // The same tree before 40 is inserted, step by step at the step that links the new leaf to
    // 30: what the step changed outlined, as the canvas shows it then.
    TModelState searchTree = model(skTree);
    pointer(searchTree, 1, 10, 0, 1);
    component(searchTree, 1, 10, 80, "50", 3, 2);
    component(searchTree, 2, 0, 0, "30", RefNil, 4);
    component(searchTree, 3, 0, 0, "70", RefNil, RefNil);
    component(searchTree, 4, 0, 0, "20", RefNil, RefNil);
    ArrangeFrom(searchTree, searchTree.Pointer(1), 648);
    TTrace trace;
    TModelState run = searchTree;
    TraceRoutine(RunSuchEinfgen1, run, 1, "40", trace);
    std::size_t link = 0;
    while (link + 1 < trace.Steps.size() &&
           trace.Steps[link].RoutineLine().Text != "  rechts von p ← q")
        ++link;
    const TModelState& after = trace.After(link);
    const TModelState& before = trace.After(link - 1);
    save("schrittweise.png", after,
         [&](TScreen& s) { ShowStepHighlight(s, StepChange(before, after), true); });

    TModelState stack = model(skStack);
    pointer(stack, 1, 10, 20, 1);
    component(stack, 1, 110, 20, "3", 2);
    component(stack, 2, 230, 20, "2", 3);
    component(stack, 3, 350, 20, "1", RefNil);
    save("stapel.png", stack);

    // A task's start, and a learner's answer that lost the rest of the list: X linked in before B
    // without saving B first.
    TModelState start = model(skList);
    component(start, 1, 110, 20, "A", 2);
    component(start, 2, 230, 20, "B", 3);
    component(start, 3, 350, 20, "C", RefNil);
    pointer(start, 1, 10, 20, 1);
    pointer(start, 2, 10, 90, 3);
    pointer(start, 3, 10, 160, 2);
    save("aufgabe-start.png", start);
    TModelState lost = start;
    component(lost, 4, 230, 160, "X", RefNil);
    lost.Successor(1, 1) = 4;
    lost.Pointer(3).Target = 4;
    component(lost, 2, 230, 60, "B", 3);
    component(lost, 3, 350, 60, "C", RefNil);
    save("aufgabe-fehler.png", lost);

    // "Einfügen" of 40 into 50, 30, 70, 20 predicted with 40 hung right of 20: the real result
    // marked, the prediction's lines dashed.
    TModelState real = tree;
    TModelState guess = real;
    guess.Successor(2, 1) = RefNil;
    guess.Successor(4, 1) = 5;
    TScreen shown;
    RefreshView(real, shown);
    const TPredictionView overlay =
        PredictionOverlay(real, guess, CompareStructure(real, guess), shown);
    const QImage drawing = RenderPicture(shown, look);
    // Room below for the verdicts of the heads that hang under the lowest panels.
    QImage picture(drawing.width(), drawing.height() + 8, drawing.format());
    picture.fill(look.Palette.color(QPalette::Window));
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, drawing);
        painter.translate(-PictureArea(shown, look).topLeft());
        PaintPrediction(painter, overlay, look.Font);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    WriteFileAtomic(dir / "vorhersage.png", std::string_view(png.constData(), std::size_t(png.size())));
}
