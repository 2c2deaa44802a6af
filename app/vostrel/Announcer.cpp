/*
 * Shows a sentence in a label and has a screen reader speak it. Announce sets text and accessible
 * name through Show, then raises an ObjectShow event for the label, which AnnouncerFactory
 * presents with the Notification role. For a plain line both size hints share one cached
 * measurement, keyed by text, font, minimum size and alignment.
 */
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>

namespace {

class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AnnouncerFactory(const QString& className, QObject* object) {
    // Null leaves the object to other factories; the class check also makes the cast to QLabel in
    // text() valid.
    if (className == QLatin1String("TAnnouncer") && object != nullptr && object->isWidgetType())
        return new TAnnouncerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerFactory);
        return true;
    }();
    (void)installed;
    setTextFormat(Qt::PlainText);
}

void TAnnouncer::Show(const QString& sentence) {
    setText(sentence);
    setAccessibleName(sentence);
}

void TAnnouncer::Announce(const QString& sentence) {
    // The new sentence must be in place before the event, since a reader may query the name while
    // handling it.
    Show(sentence);
    if (sentence.isEmpty())
        return;
    // Shown again as far as the screen reader knows: it speaks the sentence now.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit Spoken(sentence);
}

bool TAnnouncer::PlainLine() const {
    return textFormat() == Qt::PlainText && !wordWrap() && margin() == 0 && indent() < 0 &&
           frameWidth() == 0 && contentsMargins().isNull() && pixmap().isNull() &&
           buddy() == nullptr && !text().isEmpty();
}

QSize TAnnouncer::sizeHint() const {
    if (!PlainLine())
        return QLabel::sizeHint();
    // Polishing can change the font, so it comes before the font is compared and measured.
    ensurePolished();
    if (!Hint.isValid() || HintText != text() || HintFont != font() || HintMin != minimumSize() ||
        HintAlign != alignment()) {
        // Centring is left out, as the label does, so that no halves are rounded.
        const int flags =
            int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
        const QRect r = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text());
        // A text 120 wide under a minimum width of 300 gives a hint 300 wide.
        Hint = r.size().expandedTo(minimumSize());
        HintText = text();
        HintFont = font();
        HintMin = minimumSize();
        HintAlign = alignment();
    }
    return Hint;
}

QSize TAnnouncer::minimumSizeHint() const {
    return PlainLine() ? sizeHint() : QLabel::minimumSizeHint();
}
