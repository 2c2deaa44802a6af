#include "Handbuch.h"

#include <QWidget>

#include <utility>

namespace {

// Window object names and their pages.
constexpr std::pair<const char*, const char*> WindowPages[] = {
    {"F_Zeiger", "index.html"},
    {"F_dekl_z", "zeigernamen.html"},
    {"F_Dekl_D", "nachfolgernamen.html"},
    {"F_dekl_l", "nachfolgernamen.html"},
    {"F_Option", "optionen.html"},
    {"F_Passwort", "passwort.html"},
    {"F_Info", "index.html"},
};

} // namespace

QString HelpPageFor(const QWidget* window) {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        const QWidget* top = w->window();
        // The operations ask for contents in the toolkit's input dialog; the file dialogs open,
        // save and export.
        if (top->inherits("QInputDialog"))
            return QStringLiteral("operationen.html");
        if (top->inherits("QFileDialog") || top->inherits("QPrintDialog"))
            return QStringLiteral("dateien.html");
        for (const auto& [name, page] : WindowPages)
            if (top->objectName() == QLatin1String(name))
                return QString::fromLatin1(page);
        w = top;
    }
    return QString::fromLatin1(HelpContentsPage);
}

const THelpBook VostrelHandbook{QStringLiteral("Vostrel"), QString::fromLatin1(HelpRoot),
                                QSize(560, 600), HelpPageFor, true};
