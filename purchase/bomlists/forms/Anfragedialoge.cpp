#include "purchase/bomlists/forms/Anfragedialoge.h"

#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "purchase/bomoutputs/forms/Stuecklistenausgaben.h"
#include "purchase/bomlists/Materialanfrage.h"
#include "purchase/orderbom/Disposition.h"
#include "purchase/orderbom/forms/Erstelldialoge.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::purchase::bomlists {

orderbom::Erstelldialoge anfragedialoge(const QString& titel, QWidget* parent) {
    return orderbom::erstelldialoge([titel] { return titel; }, parent);
}

Exportdialoge exportdialoge(QWidget* parent) {
    Exportdialoge d;
    d.auswaehlen = [parent](db::DataSession& s) {
        frame::AuswahlWindow::Options o;
        o.dialog = frame::AuswahlDialog::Auswahl2;
        return !frame::auswahl(s, o, parent).labort;
    };
    d.oeffnen = [](const QString& datei) {
        if (bomoutputs::ausgabedialoge().zeigen)
            bomoutputs::ausgabedialoge().zeigen(datei);
    };
    return d;
}

void materialanfrageStarten(db::Database& db, int nstatus, const std::vector<qint64>& koepfe, QWidget* parent) {
    const std::optional<orderbom::Erstellt> e =
        matanf(db, nstatus, koepfe, anfragedialoge(orderbom::artname(nstatus), parent), orderbom::dispositionen());
    if (e)
        nav::openEntryForm({e->einkauf ? QStringLiteral("bestell") : QStringLiteral("auftrag"), {e->belegId}});
}

}  // namespace mivo::purchase::bomlists
