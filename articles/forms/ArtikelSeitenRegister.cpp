/*
 * Keeps two process-wide registrations that other subsystems fill: factories for inner pages,
 * stored by page name, and the weight dialog. Callers of artikelSeite get a widget in any case, a
 * centred label standing in when no factory delivers one.
 */
#include "articles/forms/ArtikelSeitenRegister.h"

#include <QHash>
#include <QLabel>

namespace mivo::articles {

namespace {
QHash<QString, SeitenFabrik>& seiten() {
    static QHash<QString, SeitenFabrik> s;
    return s;
}
Gewichtsdialog& dialog() {
    static Gewichtsdialog d;
    return d;
}
}  // namespace

// A second registration under the same name replaces the first.
void registriereArtikelSeite(const QString& seite, SeitenFabrik fabrik) { seiten().insert(seite, std::move(fabrik)); }
void entferneArtikelSeite(const QString& seite) { seiten().remove(seite); }

QWidget* artikelSeite(const QString& seite, ui::StandardForm2& form, QWidget* parent) {
    const auto it = seiten().constFind(seite);
    // An empty function and a factory that returns null are treated like a page nobody registered.
    if (it != seiten().constEnd() && *it)
        if (QWidget* w = (*it)(form, parent))
            return w;
    auto* l = new QLabel(seite + QStringLiteral(" nicht verfügbar"), parent);
    l->setObjectName(QStringLiteral("nichtVerfuegbar"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void registriereGewichtsdialog(Gewichtsdialog d) { dialog() = std::move(d); }
const Gewichtsdialog& gewichtsdialog() { return dialog(); }

}  // namespace mivo::articles
