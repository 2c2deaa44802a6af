/*
 * Shows a stepped run of an operation in a dock panel and paints its local pointers as marks over
 * the canvas. Show() takes the whole state from the TStepping it is given and compares it with
 * what the widgets hold, so that a step touches only what changed; the routine and the lit line of
 * the previous call are remembered for this. List lines are changed through TStepList::SetLine and
 * the wrapped labels sit in a TLabelBox, both of which keep a step from laying the panel out anew.
 * The spin box reports through StepChosen, while the buttons and the timer are public for the
 * owner to connect. The overlay keeps its own marks and paints from them alone.
 */
#include "StepPanel.h"

#include "Canvas.h"

#include "rtl/Cp1252.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString U(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The two special references are tested before IsValidRef so that each gets its own text. Any
// other invalid one ends as a dash, before m.Component(r) is asked for it.
QString Target(const TModelState& m, TComponentRef r) {
    if (r == RefNil)
        return QStringLiteral("NIL");
    if (r == RefUndefined)
        return QStringLiteral("?");
    if (!IsValidRef(r))
        return QStringLiteral("–");
    const TComponentCell& c = m.Component(r);
    // A free cell is named by its number alone; its content is not shown.
    if (c.InUse == 0)
        return QStringLiteral("Komponente %1 (frei)").arg(r);
    // The number is filled in first and the content last, so a content such as "%1" is not taken
    // for a place marker.
    return QStringLiteral("Komponente %1 \u201E%2\u201C")
        .arg(r)
        .arg(U(Cp1252ToUtf8(c.Content.View())));
}

// Measures each line once for its text, font and width: the list asks for a line's size each
// time it places, repaints or checks it, and every measurement lays the text out anew.
class TLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QString key = index.data(Qt::DisplayRole).toString();
        // The separator keeps the parts of the key apart: without it the text "a1" at width 20 and
        // the text "a" at width 120 would both give "a120" and share one size. Whatever else comes
        // to influence a line's height, such as an icon or a font of its own, has to join the key.
        // Colours do not change the height and are left out.
        key += QChar(0x1F) + QString::number(option.rect.width()) + QChar(0x1F) + option.font.key();
        if (const auto found = Sizes.constFind(key); found != Sizes.constEnd())
            return *found;
        // Old texts and widths are never looked up again, so the table is emptied as a whole once
        // it is past 500 entries. The lines in use are then measured once more.
        if (Sizes.size() > 500)
            Sizes.clear();
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        Sizes.insert(key, size);
        return size;
    }

private:
    // Mutable because sizeHint is const and fills it.
    mutable QHash<QString, QSize> Sizes;
};

// A list whose line, changed in place, is repainted in place while its height stays: the toolkit
// would lay out and repaint the whole list for every changed line, and measure every line's text
// for each of its roles.
class TStepList : public QListWidget {
public:
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    explicit TStepList(QWidget* parent) : QListWidget(parent) {
        setItemDelegate(new TLineDelegate(this));
    }

    // Gives a line its text and colours at once: one repaint, of the line alone unless its
    // height changes.
    void SetLine(QListWidgetItem* item, const QString& text, const QBrush& background,
                 const QBrush& foreground) {
        if (item->text() == text && item->background() == background &&
            item->foreground() == foreground)
            return;
        const QModelIndex index = indexFromItem(item);
        // Measured before the text changes, as the old height cannot be had afterwards.
        const int before = Height(index);
        {
            // Each of the three setters would make the model report a change of its own. The model
            // is silent for them, and the view is told once below; the list's itemChanged signal
            // stays out as well.
            const QSignalBlocker quiet(model());
            item->setText(text);
            item->setBackground(background);
            item->setForeground(foreground);
        }
        if (Height(index) == before) {
            // The base class is called by name to pass over the list view's own handling, which
            // would schedule a new layout. It repaints the line's rectangle, which is enough while
            // the height is the same.
            QAbstractItemView::dataChanged(index, index, {});
        } else {
            QListWidget::dataChanged(index, index, {});
            doItemsLayout(); // now, not after the step's frame
        }
    }
    // Changes the text and keeps the line's present colours.
    void SetLine(QListWidgetItem* item, const QString& text) {
        SetLine(item, text, item->background(), item->foreground());
    }

private:
    // The line's height as the list lays it out, wrapped at the viewport's width.
    int Height(const QModelIndex& index) const {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // The delegate wraps the text at the width of this rectangle, so it has to be set before
        // the size is asked for.
        option.rect = viewport()->rect();
        return itemDelegateForIndex(index)->sizeHint(option, index).height();
    }
};

// Holds a word-wrapped label whose text changes with the steps. The label's requests for another
// size end here: the box takes the height the text needs, at least minHeight, and lays the panel
// (and with it the window) out anew only when that height changes.
class TLabelBox : public QWidget {
public:
    // Takes the label over as its child and starts at minHeight. The fixed vertical policy keeps
    // the surrounding layout from stretching the box.
    TLabelBox(QWidget* parent, QLabel* label, int minHeight)
        : QWidget(parent), Label(label), MinHeight(minHeight) {
        label->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(minHeight);
    }

protected:
    bool event(QEvent* e) override {
        // A label whose text changed posts this request to its parent. Answering it here, without
        // the base class, stops it from reaching the panel's layout.
        if (e->type() == QEvent::LayoutRequest) {
            Fit();
            return true;
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        // The box has no layout, so the label is placed by hand. A new width can wrap the text
        // differently, hence the new fit.
        Label->setGeometry(rect());
        Fit();
        QWidget::resizeEvent(e);
    }

private:
    void Fit() {
        // With a minimum of 36, a text that needs 54 gives 54, and a later one that needs 18 gives
        // 36 again. heightForWidth answers -1 for a label without word wrap, and the minimum then
        // holds.
        const int h = std::max(MinHeight, Label->heightForWidth(width()));
        // setFixedHeight sets the minimum height too, so minimumHeight() tells the height last
        // set. The comparison also ends the recursion: the resize caused by a new height comes
        // back here and finds it already in place.
        if (h != minimumHeight())
            setFixedHeight(h);
    }

    QLabel* Label;
    int MinHeight;
};

void SetText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// The tip serves as the accessible name too, because a face such as "|◀" says nothing to a screen
// reader.
QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

} // namespace

TStepPanel::TStepPanel(QWidget* parent) : QDockWidget(QStringLiteral("Ablauf"), parent) {
    setObjectName(QStringLiteral("P_Ablauf"));
    // Movable only: the user can dock the panel elsewhere but can neither close nor float it.
    setFeatures(QDockWidget::DockWidgetMovable);
    auto* body = new QWidget(this);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);

    L_Routine = new QLabel(body);
    L_Routine->setObjectName(QStringLiteral("L_Routine"));
    QFont bold = L_Routine->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    L_Routine->setFont(bold);
    v->addWidget(L_Routine);

    // Declared as a QListWidget in the class but made as a TStepList, here and for LB_Keller.
    // Light() and Show() cast back without a check, so both lists must stay of this type.
    LB_Zeilen = new TStepList(body);
    LB_Zeilen->setObjectName(QStringLiteral("LB_Zeilen"));
    LB_Zeilen->setAccessibleName(QStringLiteral("Algorithmus"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    LB_Zeilen->setFont(mono);
    // Without selection and focus, a click in the list leaves no mark that could be mistaken for
    // the lit line, and the keyboard focus stays where it was.
    LB_Zeilen->setSelectionMode(QAbstractItemView::NoSelection);
    LB_Zeilen->setFocusPolicy(Qt::NoFocus);
    LB_Zeilen->setMinimumHeight(200);
    LB_Zeilen->setWordWrap(true);
    LB_Zeilen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(LB_Zeilen, 3);

    L_Lokale = new QLabel(body);
    L_Lokale->setObjectName(QStringLiteral("L_Lokale"));
    L_Lokale->setWordWrap(true);
    L_Lokale->setTextFormat(Qt::PlainText);
    // Room for two lines at all times, in a box that keeps the label's size requests to itself.
    L_Lokale->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A line spacing of 16 gives a box of 36 pixels, so going from no pointer to two lines of them
    // moves nothing below.
    v->addWidget(new TLabelBox(body, L_Lokale, 2 * L_Lokale->fontMetrics().lineSpacing() + 4));

    L_Ausgabe = new QLabel(body);
    L_Ausgabe->setObjectName(QStringLiteral("L_Ausgabe"));
    L_Ausgabe->setWordWrap(true);
    L_Ausgabe->setTextFormat(Qt::PlainText);
    L_Ausgabe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(new TLabelBox(body, L_Ausgabe, 2 * L_Ausgabe->fontMetrics().lineSpacing() + 4));

    auto* keller = new QLabel(QStringLiteral("Aufrufkeller (oben der erste Aufruf):"), body);
    v->addWidget(keller);
    LB_Keller = new TStepList(body);
    LB_Keller->setObjectName(QStringLiteral("LB_Keller"));
    LB_Keller->setAccessibleName(QStringLiteral("Aufrufkeller"));
    LB_Keller->setFont(mono);
    LB_Keller->setSelectionMode(QAbstractItemView::NoSelection);
    LB_Keller->setFocusPolicy(Qt::NoFocus);
    LB_Keller->setMinimumHeight(90);
    LB_Keller->setWordWrap(true);
    LB_Keller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keller->setBuddy(LB_Keller);
    v->addWidget(LB_Keller, 2);

    auto* moves = new QHBoxLayout;
    B_Anfang =
        Button(body, "B_Anfang", QStringLiteral("|◀"), QStringLiteral("Zum Anfang (Strg+F8)"));
    B_Zurueck =
        Button(body, "B_Zurueck", QStringLiteral("◀"), QStringLiteral("Schritt zurück (F8)"));
    B_Vor = Button(body, "B_Vor", QStringLiteral("▶"), QStringLiteral("Schritt vor (F10)"));
    B_Ende = Button(body, "B_Ende", QStringLiteral("▶|"),
                    QStringLiteral("Zum Ende, das Ergebnis übernehmen (Strg+F10)"));
    for (QPushButton* b : {B_Anfang, B_Zurueck, B_Vor, B_Ende}) {
        // A click on a step button must not take the focus from the widget that has it.
        b->setFocusPolicy(Qt::NoFocus);
        moves->addWidget(b);
    }
    v->addLayout(moves);

    auto* jump = new QHBoxLayout;
    auto* l = new QLabel(QStringLiteral("&Schritt:"), body);
    SE_Schritt = new QSpinBox(body);
    SE_Schritt->setObjectName(QStringLiteral("SE_Schritt"));
    SE_Schritt->setAccessibleName(QStringLiteral("Gehe zu Schritt"));
    // With tracking on, typing 12 would report step 1 first and then step 12. Now the value is
    // reported when the entry is finished.
    SE_Schritt->setKeyboardTracking(false);
    l->setBuddy(SE_Schritt);
    L_Schrittzahl = new QLabel(body);
    L_Schrittzahl->setObjectName(QStringLiteral("L_Schrittzahl"));
    jump->addWidget(l);
    jump->addWidget(SE_Schritt);
    jump->addWidget(L_Schrittzahl, 1);
    v->addLayout(jump);
    // Reached for the user's changes; Show() blocks the box's signals while it sets range and
    // value itself.
    connect(SE_Schritt, &QSpinBox::valueChanged, this, [this](int n) {
        if (!signalsBlocked())
            emit StepChosen(n);
    });

    auto* play = new QHBoxLayout;
    B_Abspielen = Button(body, "B_Abspielen", QStringLiteral("Abspielen"),
                         QStringLiteral("Abspielen oder anhalten (F5)"));
    B_Abspielen->setCheckable(true);
    auto* tempo = new QLabel(QStringLiteral("&Tempo:"), body);
    TB_Tempo = new QSlider(Qt::Horizontal, body);
    TB_Tempo->setObjectName(QStringLiteral("TB_Tempo"));
    TB_Tempo->setAccessibleName(QStringLiteral("Tempo beim Abspielen"));
    TB_Tempo->setRange(1, 10); // steps per 5 seconds, slow to fast
    TB_Tempo->setValue(4);
    tempo->setBuddy(TB_Tempo);
    play->addWidget(B_Abspielen);
    play->addWidget(tempo);
    play->addWidget(TB_Tempo, 1);
    v->addLayout(play);

    auto* text = new QHBoxLayout;
    B_Kopieren = Button(body, "B_Kopieren", QStringLiteral("Kopieren"),
                        QStringLiteral("Protokoll des Ablaufs kopieren"));
    B_Speichern = Button(body, "B_Speichern", QStringLiteral("Speichern..."),
                         QStringLiteral("Protokoll des Ablaufs speichern"));
    B_Abbrechen = Button(body, "B_Abbrechen", QStringLiteral("Abbrechen"),
                         QStringLiteral("Abbrechen, das Modell bleibt unverändert (Esc)"));
    text->addWidget(B_Kopieren);
    text->addWidget(B_Speichern);
    text->addWidget(B_Abbrechen);
    v->addLayout(text);

    // A repeating timer, owned by the panel and idle until SetPlaying(true).
    Timer = new QTimer(this);
    setWidget(body);
    setMinimumWidth(330);
}

int TStepPanel::Interval() const {
    // Twice the slider's value is the number of steps in 5 seconds: 1 gives 2500 ms, the initial 4
    // gives 625 ms and 10 gives 250 ms. The slider's range starts at 1, which keeps the divisor
    // from being 0.
    return 5000 / (TB_Tempo->value() * 2);
}

bool TStepPanel::Playing() const {
    return Timer->isActive();
}

void TStepPanel::SetPlaying(bool on) {
    // The slider is read when the timer starts. Calling this with true during play restarts the
    // timer at the speed now set.
    if (on)
        Timer->start(Interval());
    else
        Timer->stop();
    // The button is checkable and has already toggled itself when clicked, so its state is set to
    // match the timer in every case. setChecked does not raise clicked(), so no second command
    // comes of it.
    B_Abspielen->setChecked(on);
    B_Abspielen->setText(on ? QStringLiteral("Anhalten") : QStringLiteral("Abspielen"));
}

// Gives line k, counted from 0, as it stands in the list, numbered from 1 and padded to two
// places: k = 4 with a Condition of 0 gives " 5", the text and "→ falsch". A negative Condition
// stands for a step that tests nothing, and a null step gives the plain line.
QString TStepPanel::LineText(const TRoutineText& routine, std::size_t k, const TStep* step) {
    QString line = U(std::string(routine.Lines[k].Text));
    if (step != nullptr && step->Condition >= 0)
        line += step->Condition != 0 ? QStringLiteral("  → wahr") : QStringLiteral("  → falsch");
    return QStringLiteral("%1  %2").arg(k + 1, 2).arg(line);
}

// An empty brush gives the line back the list's own colours. The lit line gets black text because
// its background is fixed, and a dark palette's light text would be hard to read on it.
void TStepPanel::Light(QListWidgetItem* item, const QString& text, bool on) {
    // Colour only: a bold line would change the item's size and lay the whole list out anew.
    static_cast<TStepList*>(LB_Zeilen)->SetLine(item, text, on ? QBrush(LitColour) : QBrush(),
                                                on ? QBrush(Qt::black) : QBrush());
}

// Fills the panel in the order of its parts. The contents of components come from s.ModelShown(),
// the model as the shown step has it; names is asked only for the pointer's name in the title.
// Before the first step there is no step, and lit line, pointers, output and call stack are then
// empty.
void TStepPanel::Show(const TStepping& s, const TModelState& names) {
    const TTrace& t = s.Run().Trace;
    const std::size_t at = s.Position();
    const TStep* step = s.Shown();
    const bool active = s.Active();
    // Before the first step the item's own routine is shown, none of its lines lit.
    const TRoutineText* routine = step != nullptr    ? step->Routine
                                  : !t.Steps.empty() ? t.Steps.front().Routine
                                                     : nullptr;
    SetText(L_Routine, routine != nullptr ? U(std::string(routine->Head)) : QString());
    // The lines are rebuilt only for another routine; a step within the same one changes the
    // two lines that lose and gain the light, so the list is not laid out anew.
    if (routine != ShownRoutine) {
        LB_Zeilen->clear();
        if (routine != nullptr)
            for (std::size_t k = 0; k < routine->Lines.size(); ++k)
                LB_Zeilen->addItem(LineText(*routine, k, nullptr));
        LB_Zeilen->doItemsLayout(); // now, not after the step's frame
        // Routines are told apart by their address, not by their text.
        ShownRoutine = routine;
        // The old lines are gone. Keeping the old number would make the code below put out a line
        // of the new routine.
        LitLine = -1;
    }
    const int lit = step != nullptr ? step->Line : -1;
    // A LitLine from 0 up means that a routine was shown and is still the same one, since another
    // routine has just reset it to -1; routine is therefore not null here. The line left behind is
    // written anew without its condition's value.
    if (LitLine >= 0 && LitLine < LB_Zeilen->count() && LitLine != lit)
        Light(LB_Zeilen->item(LitLine),
              LineText(*routine, static_cast<std::size_t>(LitLine), nullptr), false);
    // Runs even when the same line stays lit, because its condition may now have the other value.
    // SetLine returns at once if nothing differs.
    if (lit >= 0 && lit < LB_Zeilen->count()) {
        Light(LB_Zeilen->item(lit), LineText(*routine, static_cast<std::size_t>(lit), step), true);
        LB_Zeilen->scrollToItem(LB_Zeilen->item(lit));
    }
    LitLine = lit;

    QStringList locals;
    // A local is listed if it has a value at this step and the routine has a name for its slot.
    if (step != nullptr)
        for (std::size_t k = 0; k < StepLocalCount; ++k)
            if (step->Locals[k] != NoLocal && !step->Routine->Locals[k].empty())
                locals << U(std::string(step->Routine->Locals[k])) + QStringLiteral(" → ") +
                              Target(s.ModelShown(), step->Locals[k]);
    SetText(L_Lokale, locals.isEmpty()
                          ? QString()
                          : QStringLiteral("Lokale Zeiger: ") + locals.join(QStringLiteral(", ")));
    const bool output = step != nullptr && s.Item().Pattern == TPattern::Output;
    // OutputLength counts characters of the Cp1252 output, so the cut comes before the conversion.
    // For "Bär" and a length of 2 this gives "Bä"; in UTF-8, where "ä" takes two bytes, the same
    // cut would split the letter.
    SetText(L_Ausgabe, output ? QStringLiteral("Ausgabe bisher: ") +
                                    U(Cp1252ToUtf8(t.Output.substr(0, step->OutputLength)))
                              : QString());

    // The call stack changes at its top only: rows that stay are left as they are.
    QStringList frames;
    if (step != nullptr) {
        // The position counts the steps taken, while the call stack is asked by index: at position
        // 1 the step shown has index 0. The test for a step keeps position 0 out, where the
        // subtraction would wrap around.
        const std::vector<const TStepFrame*> stack = t.CallStack(at - 1);
        for (std::size_t k = 0; k < stack.size(); ++k) {
            // The name is the head up to its first parenthesis. A head without one is used whole,
            // as find then gives npos.
            const std::string head(stack[k]->Routine->Head);
            frames << QStringLiteral("%1. %2 mit %3")
                          .arg(k + 1)
                          .arg(U(head.substr(0, head.find('('))))
                          .arg(Target(s.ModelShown(), stack[k]->Pointer));
        }
    }
    // Kept to see afterwards whether rows came or went; only then is a new layout needed.
    const int rows = LB_Keller->count();
    // Rows go from the end, so those that stay keep their index. takeItem hands the item over to
    // the caller, who has to delete it.
    while (LB_Keller->count() > frames.size())
        delete LB_Keller->takeItem(LB_Keller->count() - 1);
    // With 3 rows and 4 frames the first three are compared and left alone if equal, and the
    // fourth is added.
    for (int k = 0; k < frames.size(); ++k) {
        if (k == LB_Keller->count())
            LB_Keller->addItem(frames[k]);
        else
            static_cast<TStepList*>(LB_Keller)->SetLine(LB_Keller->item(k), frames[k]);
    }
    // A call or a return: the list is laid out now, not after the step's frame.
    if (LB_Keller->count() != rows)
        LB_Keller->doItemsLayout();

    // Holds to the end of the method. Without it, setting range or value would send StepChosen as
    // if the user had asked for a step.
    const QSignalBlocker block(SE_Schritt);
    // The range comes before the value, which is clamped to it: after a run of 5 steps, position
    // 12 of a longer run would otherwise end as 5.
    if (SE_Schritt->maximum() != static_cast<int>(t.Steps.size()))
        SE_Schritt->setRange(0, static_cast<int>(t.Steps.size()));
    SE_Schritt->setValue(static_cast<int>(at));
    QString count = QStringLiteral("von %1").arg(t.Steps.size());
    if (s.Finished())
        count += QStringLiteral(" – fertig, übernommen");
    else if (at == 0)
        count += QStringLiteral(" – vor dem ersten Schritt");
    SetText(L_Schrittzahl, count);
    // The pointer operated on is named in parentheses if the operation uses one and Op is a
    // pointer's number.
    const QString title =
        QStringLiteral("Ablauf: ") + U(Cp1252ToUtf8(s.Item().Caption)) +
        (IsPointerNo(s.Run().Op) && (s.Item().Pointers & UsesOperated) != 0
             ? QStringLiteral(" (") + U(Cp1252ToUtf8(names.PointerName(s.Run().Op).View())) +
                   QStringLiteral(")")
             : QString());
    if (windowTitle() != title)
        setWindowTitle(title);
    // Copying and saving are not in this list, so the protocol can still be taken when the run is
    // no longer active.
    for (QWidget* w : std::initializer_list<QWidget*>{
             B_Anfang, B_Zurueck, B_Vor, B_Ende, B_Abspielen, SE_Schritt, TB_Tempo, B_Abbrechen})
        w->setEnabled(active);
    // The play button is disabled by now, so a timer left running could not be stopped with it.
    if (!active)
        SetPlaying(false);
}

// A direct child of the canvas, so its pos() is in the canvas's coordinates. No background is
// drawn, which lets the canvas show between the marks.
TStepOverlay::TStepOverlay(QWidget* canvas) : QWidget(canvas) {
    setObjectName(QStringLiteral("P_LokaleZeiger"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

namespace {

// Used both for measuring in NameWidth and for painting, so that a box made for a measured name
// fits the painted one.
QFont MarkFont(QFont f) {
    f.setBold(true);
    f.setPixelSize(13);
    return f;
}

// Right and Bottom are taken as the last pixels inside: Left 10 and Right 19 give a width of 10.
QRect ToQRect(const TPixelRect& r) {
    return r.Empty() ? QRect() : QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}

} // namespace

int TStepOverlay::NameWidth(const std::string& utf8) const {
    return QFontMetrics(MarkFont(font())).horizontalAdvance(QString::fromStdString(utf8));
}

void TStepOverlay::SetMarks(std::vector<TStepMark> marks) {
    // Equal marks are not enough, the overlay must also be shown or hidden as they require.
    if (marks == Shown && isVisible() == !marks.empty())
        return;
    // The overlay covers its marks only, so that raising it over the panels and heads, and
    // painting it, touch no more of the canvas than the marks need.
    const QRect old = geometry();
    Shown = std::move(marks);
    if (Shown.empty()) {
        hide();
        return;
    }
    const QRect area =
        ToQRect(StepMarksArea(Shown, parentWidget()->width(), parentWidget()->height()));
    // With the area unchanged nothing else would cause a repaint, though the marks inside it may
    // differ.
    if (area != old)
        setGeometry(area);
    else
        update();
    show();
    // Above the panels; the canvas keeps only its toolbar higher.
    if (WidgetsAbove(this) > 1)
        raise();
}

void TStepOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-pos()); // the marks stand in the canvas's coordinates
    const QColor mark(200, 70, 0);
    p.setFont(MarkFont(font()));
    for (const TStepMark& m : Shown) {
        const QRect box = ToQRect(m.Box);
        p.setPen(QPen(mark, 2));
        p.setBrush(QColor(255, 240, 220));
        p.drawRoundedRect(box, 5, 5);
        p.setPen(mark);
        p.drawText(box, Qt::AlignCenter, QString::fromStdString(m.Name));
        // A loose mark has no component to point to. Its value is written to the right of the box
        // and no arrow is drawn.
        if (m.Loose()) {
            p.drawText(box.right() + 4, box.top(), StepMarkValueWidth - 10, StepMarkHeight,
                       Qt::AlignVCenter,
                       m.Target == RefNil ? QStringLiteral("= NIL") : QStringLiteral("= ?"));
            continue;
        }
        const QPointF from(m.From.X, m.From.Y);
        const QPointF to(m.To.X, m.To.Y);
        p.setPen(QPen(mark, 2, Qt::DashLine));
        p.drawLine(from, to);
        // The arrow's head.
        const QPointF d = to - from;
        // At least 1, so that equal ends do not divide by zero; the direction is then zero and the
        // head shrinks to a point.
        const double len = std::max(1.0, std::hypot(d.x(), d.y()));
        const QPointF u(d.x() / len, d.y() / len);
        // The direction turned by a right angle, for the two back corners of the head. An arrow
        // from (0, 0) to (100, 0) has u = (1, 0) and n = (0, 1), which puts the corners at (91, 5)
        // and (91, -5).
        const QPointF n(-u.y(), u.x());
        QPainterPath head;
        head.moveTo(to);
        head.lineTo(to - 9 * u + 5 * n);
        head.lineTo(to - 9 * u - 5 * n);
        head.closeSubpath();
        // Otherwise the dashed pen of the shaft would outline the head. Pen and brush are set anew
        // for the next mark.
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawPath(head);
    }
}
