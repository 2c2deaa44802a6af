#include "CanvasFixture.h"
#include "MainWindowFixture.h"
#include "ModelText.h"
#include "PictureExport.h"
#include "ScreenPainter.h"

#include <QFile>
#include <QXmlStreamReader>

#include <map>

namespace {

bool IsBlack(QRgb c) {
    return qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
}

// Whether any pixel within d of (x, y) is black.
bool BlackNear(const QImage& img, int x, int y, int d = 1) {
    for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx)
            if (img.rect().contains(x + dx, y + dy) && IsBlack(img.pixel(x + dx, y + dy)))
                return true;
    return false;
}

int BlackPixels(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += IsBlack(img.pixel(x, y)) ? 1 : 0;
    return n;
}

} // namespace

// A list with a far pointer, a nil pointer and a lost component, shown on a canvas.
class PictureRenderTest : public TCanvasFixture {
protected:
    void SetUp() override {
        TCanvasFixture::SetUp();
        M.Pointer(1).InUse = 1;
        M.Pointer(1).X = 60;
        M.Pointer(1).Y = 60;
        Place(1, 300, 260, 1);
        M.Component(1).Content = "Kopf";
        M.Successor(1, 1) = RefNil;
        M.Pointer(2).InUse = 1;
        M.Pointer(2).X = 60;
        M.Pointer(2).Y = 160;
        M.Pointer(2).Target = RefNil;
        Place(2, 420, 100); // nothing refers to it
        for (int i = 3; i <= PointerCount; ++i)
            M.Pointer(i).InUse = 0;
        M.Successor(2, 1) = RefUndefined;
        Show();
    }
    TScreenLook Look() { return Canvas.Look(); }
};

TEST_F(PictureRenderTest, ThePictureShowsPanelsArrowsAndMarksCroppedWithAMargin) {
    const QRect area = PictureArea(S, Look());
    const QImage img = RenderPicture(S, Look());
    ASSERT_EQ(img.size(), area.size());
    // Cropped: the pointer panel at x = 60 starts one margin in; the lost panel's right edge
    // is one margin from the picture's.
    EXPECT_EQ(area.left(), 60 - PictureMargin);
    EXPECT_EQ(area.top(), 60 - PictureMargin);
    const auto at = [&](int x, int y) { return img.pixel(x - area.left(), y - area.top()); };

    // The lost component is red; the one pointer 1 refers to has the button face.
    int red = 0;
    for (int y = 100 + 26; y < 100 + 36; ++y)
        for (int x = 420 + 20; x < 420 + 50; ++x)
            red += QColor(at(x, y)) == QColor(Qt::red) ? 1 : 0;
    EXPECT_GT(red, 30 * 10 / 3); // the rest are the light stripes over lost memory
    EXPECT_EQ(QColor(at(300 + 2, 260 + 30)), Look().Palette.color(QPalette::Button));
    // Pointer 1's line runs from its dot (95, 85) to its head's centre left of component 1
    // (292, 301); its middle lies on the background.
    EXPECT_TRUE(BlackNear(img, (95 + 292) / 2 - area.left(), (85 + 301) / 2 - area.top()));
    // The "NIL" of pointer 2 right of its head at home (135, 180), and the "?" of the lost
    // component's successor.
    const QRect nil = MarkBounds(S.Marks[PointerHeadIndex(2)], Look().Font);
    EXPECT_GT(BlackPixels(img, nil.translated(-area.topLeft())), 10);
    EXPECT_EQ(nil.left(), 60 + 75 + 12);
    const QRect undef = MarkBounds(S.Marks[SuccessorHeadIndex(2, 1)], Look().Font);
    EXPECT_GT(BlackPixels(img, undef.translated(-area.topLeft())), 3);
    // The pointer's head is lime with a black ring (beside the line that ends at its centre).
    const THeadView& head = S.Head(PointerHeadIndex(1));
    EXPECT_EQ(QColor(at(head.X + 7, head.Y + 4)), QColor(Qt::green));
    EXPECT_TRUE(IsBlack(at(head.X + 5, head.Y)));
}

TEST_F(PictureRenderTest, ThePictureMatchesTheScreen) {
    S.MemoryPanel.Visible = true;
    S.MemoryPanel.X = 560;
    S.MemoryPanel.Y = 40;
    Canvas.Apply(S);
    const QRect area = PictureArea(S, Look());
    const QImage picture = RenderPicture(S, Look()).convertToFormat(QImage::Format_RGB32);
    const QImage screen = Canvas.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(screen.size(), picture.size());
    // Only the smooth edges of heads and dots may differ (the screen's click areas clip the
    // faintest of them).
    int differ = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y);
            const QRgb b = screen.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40 ||
                std::abs(qBlue(a) - qBlue(b)) > 40)
                ++differ;
        }
    EXPECT_LT(differ, 40) << "of " << picture.width() * picture.height();
}

TEST_F(PictureRenderTest, TheMemoryTableIsInThePictureOnlyWhenShown) {
    const QRect without = PictureArea(S, Look());
    S.MemoryPanel.Visible = true;
    S.MemoryPanel.X = 600;
    S.MemoryPanel.Y = 32;
    Canvas.Apply(S);
    const QRect with = PictureArea(S, Look());
    EXPECT_EQ(with.right(), 600 + MemoryPanelWidth - 1 + PictureMargin);
    EXPECT_EQ(with.top(), 32 - PictureMargin);
    EXPECT_TRUE(with.contains(without));
    // The blotted row of the lost component: its content cell is full of '#'.
    const QImage img = RenderPicture(S, Look());
    const int rowTop = 32 + MemoryGridY + (MemoryGridHeight - 15 * MemoryRowPitch) + MemoryRowPitch;
    const QRect cell(600 + MemoryGridX + 20 + 27, rowTop, 55, MemoryCellHeight);
    EXPECT_GT(BlackPixels(img, cell.translated(-with.topLeft())), 30);
}

TEST_F(PictureRenderTest, AnSvgExportIsAVectorDrawingOfTheSameSize) {
    const QRect area = PictureArea(S, Look());
    const QByteArray svg = PictureBytes(S, Look(), TPictureFormat::Svg, QStringLiteral("t.zgr"));
    QXmlStreamReader xml(svg);
    std::map<QString, int> elements;
    QString viewBox;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        ++elements[xml.name().toString()];
        if (xml.name() == QStringLiteral("svg"))
            viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
        if (xml.name() == QStringLiteral("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 %1 %2").arg(area.width()).arg(area.height()));
    EXPECT_EQ(elements[QStringLiteral("svg")], 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("NIL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("?")));
    EXPECT_TRUE(texts.contains(ModelToQString(M.PointerName(1).View())))
        << texts.join(QLatin1Char(',')).toStdString();
    // Drawn, not pasted: lines and circles are shapes of their own.
    int shapes = 0;
    for (const auto& [name, n] : elements)
        if (name != QStringLiteral("image"))
            shapes += n;
    EXPECT_GT(shapes, 30);
}

// A file name and model texts with XML's own characters (or a control byte read from a file)
// still give a document that a viewer can parse, with the texts as they were.
TEST_F(PictureRenderTest, AnSvgExportStaysWellFormedWhateverTheNames) {
    M.Component(1).Content = "a<&>\"b\x01";
    Show();
    const QString title = QStringLiteral("A&B <1>\".zgr");
    const QByteArray svg = PictureBytes(S, Look(), TPictureFormat::Svg, title);
    QXmlStreamReader xml(svg);
    QString readTitle;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("title"))
            readTitle = xml.readElementText();
        else if (xml.name() == QStringLiteral("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(readTitle, title);
    EXPECT_TRUE(texts.contains(QStringLiteral("a<&>\"b?")))
        << texts.join(QLatin1Char(',')).toStdString();
}

// The commands of the "Datei" menu.
class PictureCommandTest : public MainWindowTest {
protected:
    void StartWithATree() {
        Start();
        Click(Bar().SB_Baum);
        Plus(1);
    }
};

TEST_F(PictureCommandTest, ExportWritesTheChosenFormat) {
    StartWithATree();
    const TScreenLook look = Canvas().Look();
    Dialogs.PictureAnswers.push_back(TPictureFileChoice{PathIn("bild.png"), TPictureFormat::Png});
    Window->AlsBildexportieren1->trigger();
    QImage png;
    ASSERT_TRUE(png.load(QString::fromStdString(PathIn("bild.png")), "PNG"));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
              RenderPicture(Canvas().Applied(), look).convertToFormat(QImage::Format_RGB32));

    Dialogs.PictureAnswers.push_back(TPictureFileChoice{PathIn("bild.svg"), TPictureFormat::Svg});
    Window->AlsBildexportieren1->trigger();
    QFile svg(QString::fromStdString(PathIn("bild.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    // Cancelled: nothing is written; a missing folder is reported.
    Dialogs.PictureAnswers.push_back(std::nullopt);
    Window->AlsBildexportieren1->trigger();
    Dialogs.PictureAnswers.push_back(
        TPictureFileChoice{PathIn("fehlt/bild.png"), TPictureFormat::Png});
    Window->AlsBildexportieren1->trigger();
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).filter(QStringLiteral("bild")).size(), 2);
}

TEST_F(PictureCommandTest, PrintWritesAPdfWithoutAPrinter) {
    StartWithATree();
    Dialogs.PrintAnswers.push_back(PathIn("druck.pdf"));
    QTest::keyClick(Window.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(Dialogs.PrintedDocNames.size(), 1u);
    EXPECT_EQ(Dialogs.PrintedDocNames[0], "Noname");
    QFile pdf(QString::fromStdString(PathIn("druck.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_TRUE(Dialogs.Errors.empty());

    // Cancelled: no file; an unwritable target is reported.
    Dialogs.PrintAnswers.push_back(std::nullopt);
    Window->Drucken1->trigger();
    Dialogs.PrintAnswers.push_back(PathIn("fehlt/druck.pdf"));
    Window->Drucken1->trigger();
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0], "Drucken nicht möglich");
}
