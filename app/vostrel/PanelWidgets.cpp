#include "PanelWidgets.h"

#include "rtl/Cp1252.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTableWidget>

#include <string>

QString ModelToQString(std::string_view cp1252) {
    const std::string utf8 = Cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QByteArray QStringToModel(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string bytes =
        Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QColor ToQColor(TRgb rgb, const QWidget* w) {
    if (rgb == ColourButtonFace)
        return w->palette().color(QPalette::Button);
    return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu));
}

TCircleWidget::TCircleWidget(int size, QColor fill, QColor outline, int outlineWidth,
                             QWidget* parent)
    : QWidget(parent), Fill(fill), Outline(outline), OutlineWidth(outlineWidth) {
    setFixedSize(size, size);
    setMask(QRegion(0, 0, size, size, QRegion::Ellipse));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TCircleWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Fill);
    if (OutlineWidth > 0) {
        QPen pen(Outline, OutlineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    } else {
        p.setPen(Qt::NoPen);
    }
    // Keep the whole outline inside the widget.
    const qreal inset = OutlineWidth / 2.0;
    p.drawEllipse(QRectF(inset, inset, width() - 2 * inset - (OutlineWidth % 2 ? 1 : 0),
                         height() - 2 * inset - (OutlineWidth % 2 ? 1 : 0)));
}

TRaisedPanel::TRaisedPanel(int width, int height, QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFixedSize(width, height);
    setAutoFillBackground(true);
    setMouseTracking(true);
    SetFace(palette().color(QPalette::Button));
}

void TRaisedPanel::SetFace(QColor colour) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

namespace {

QLabel* PassiveLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The successor labels and the memory table are tight: 15 pixels per row, two names in a
// 73-pixel panel.
void UseSmallFont(QWidget* w) {
    QFont f = w->font();
    f.setPixelSize(10);
    w->setFont(f);
}

QPushButton* SmallButton(const QString& caption, int x, int y, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, 17, 17);
    b->setFixedSize(17, 17);
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TPointerPanel::TPointerPanel(int i, QWidget* parent)
    : TRaisedPanel(PointerPanelWidth, PointerPanelHeight, parent) {
    const QColor colour = ToQColor(PointerColour(i), this);
    Name = PassiveLabel(this);
    Name->setGeometry(8, 3, PointerPanelWidth - 10, 14);
    Dot = new TDotWidget(DotSize, colour, colour, 1, this);
    Dot->move(PointerDotX, PointerDotY);
    Plus = SmallButton(QStringLiteral("+"), 8, 19, this);
    Minus = SmallButton(QStringLiteral("-"), 48, 19, this);
}

TComponentPanel::TComponentPanel(int j, QWidget* parent)
    : TRaisedPanel(ComponentPanelWidth, ComponentPanelHeight, parent) {
    Q_UNUSED(j);
    Edit = new QLineEdit(this);
    Edit->setGeometry(8, 4, 57, 21);
    Edit->setMaxLength(static_cast<int>(TextLength));
    Edit->setTextMargins(0, 0, 0, 0);
    // Right-aligned so that its text ends at x = 67, like the dot beneath it.
    Label1 = PassiveLabel(this);
    Label1->setGeometry(22, 24, 45, 13);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2 = PassiveLabel(this);
    Label2->setGeometry(3, 24, 45, 13);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UseSmallFont(Label1);
    UseSmallFont(Label2);
    Dot1 = new TDotWidget(DotSize, Qt::black, Qt::black, 1, this);
    Dot1->move(Successor1DotX, SuccessorDotY);
    Dot2 = new TDotWidget(DotSize, Qt::black, Qt::black, 1, this);
    Dot2->move(Successor2DotX, SuccessorDotY);
}

TMemoryPanel::TMemoryPanel(QWidget* parent)
    : TRaisedPanel(MemoryPanelWidth, MemoryPanelHeight, parent) {
    Caption = PassiveLabel(this);
    Caption->setText(QStringLiteral("Speicher:"));
    Caption->move(62, 5);
    Caption->adjustSize();

    Grid = new QTableWidget(MemoryRows, MemoryColumns, this);
    Grid->setGeometry(9, 24, 152, 257);
    Grid->setFrameShape(QFrame::NoFrame);
    UseSmallFont(Grid);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setDefaultSectionSize(15);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    const std::array<int, MemoryColumns> widths = {20, 27, 56, 49};
    for (int c = 0; c < MemoryColumns; ++c)
        Grid->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    Grid->setTextElideMode(Qt::ElideNone);
    Grid->setAccessibleName(QStringLiteral("Speichertabelle"));

    const QBrush headingFace = palette().brush(QPalette::Button);
    for (int r = 0; r < MemoryRows; ++r) {
        for (int c = 0; c < MemoryColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r == 0 || c == 0) {
                item->setBackground(headingFace);
                item->setFlags(Qt::ItemIsEnabled);
            }
            Grid->setItem(r, c, item);
        }
    }
}

TArrowLayer::TArrowLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TArrowLayer::SetArrows(const std::array<TArrowView, HeadCount>& arrows,
                            const std::array<TMarkView, HeadCount>& marks) {
    Arrows = arrows;
    Marks = marks;
}

void TArrowLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const TArrowView& a : Arrows) {
        if (!a.Visible)
            continue;
        QPen pen(Qt::black, a.Width);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(a.X1, a.Y1, a.X2, a.Y2);
    }
    // Marks black on the background's face, over any line beneath them.
    p.setPen(Qt::black);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(parentWidget()->palette().brush(QPalette::Window));
    const QFontMetrics fm(font());
    for (const TMarkView& m : Marks) {
        if (!m.Visible)
            continue;
        const QString text = ModelToQString(m.Text.View());
        p.drawText(QPoint(m.X, m.Y + fm.ascent()), text);
    }
}

TMoveFrameWidget::TMoveFrameWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TMoveFrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, width() - 1, height() - 1);
}
