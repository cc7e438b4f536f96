/*
 * Builds a read-only table of the production status that fertigungsstand delivers for a position
 * or day plan. The status is read before any widget exists; without one the constructor stops
 * early and leaves the form empty. One feature switch decides both how the status is read and
 * which set of columns is shown, so data and layout stay matched.
 */
#include "production/weekplan/forms/FertigungForm.h"

#include "platform/db/DataSession.h"
#include "frame/core/GlobalSettings.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

namespace {

QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }
// An invalid time, such as a missing end, gives an empty cell.
QString zeit(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy hh:mm")) : QString(); }

}  // namespace

FertigungForm::FertigungForm(const ui::FormSetup& setup, qint64 adtid, qint64 tagid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("fertigung"));
    setWindowTitle(QStringLiteral("Fertigungsstand"));
    // Only the value "1", apart from surrounding blanks, turns the switch on; an empty or
    // different setting keeps the seven-column layout.
    const bool einzeln = frame::gettestsetting(QStringLiteral("Neue Funktion in fertigung")).trimmed() == u"1";
    stand_ = fertigungsstand(session().database(), adtid, tagid, einzeln);
    // From here liste, gesamtzeit and ok stay null, and stand() would dereference an empty
    // optional. Callers have to ask geoeffnet() before using any of them.
    if (!stand_)
        return;
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Fertigungsstand"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);
    // The headings and the values put together in the loop below must agree in number and order
    // for both layouts: nine columns with the switch on, seven without.
    const QStringList spalten = einzeln ? QStringList{QStringLiteral("Pos"), QStringLiteral("NAME"), QStringLiteral("Arbeitsschritt"),
                                                      QStringLiteral("STATUS"), QStringLiteral("Beginn"), QStringLiteral("Ende"),
                                                      QStringLiteral("gefertigt"), QStringLiteral("sollzeit"), QStringLiteral("Istzeit")}
                                        : QStringList{QStringLiteral("Pos"), QStringLiteral("Mitarbeiter"), QStringLiteral("Arbeitsschritt"),
                                                      QStringLiteral("Status"), QStringLiteral("Gefertigt"), QStringLiteral("Sollzeit"),
                                                      QStringLiteral("Istzeit")};
    liste = new QTableWidget(int(stand_->zeilen.size()), int(spalten.size()), this);
    liste->setObjectName(QStringLiteral("curplanung"));
    liste->setHorizontalHeaderLabels(spalten);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->verticalHeader()->hide();
    // Sorting must be off while the cells are filled. Otherwise setting an item in the sort column
    // could move its row at once, and the remaining cells for r would land in another row.
    liste->setSortingEnabled(false);
    for (int r = 0; r < int(stand_->zeilen.size()); ++r) {
        const Standzeile& z = stand_->zeilen[std::size_t(r)];
        const QStringList werte = einzeln ? QStringList{z.pos, z.mitarbeiter, z.arbeitsschritt, z.status.left(30), zeit(z.beginn), zeit(z.ende),
                                                        zahl(z.gefertigt), zahl(z.sollzeit), zahl(z.istzeit)}
                                          : QStringList{z.pos, z.mitarbeiter, z.arbeitsschritt, z.status.left(30), zahl(z.gefertigt),
                                                        zahl(z.sollzeit), zahl(z.istzeit)};
        for (int c = 0; c < werte.size(); ++c)
            liste->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    // Switching it on sorts the finished table by the header's current column and lets the user
    // sort by clicking a heading.
    liste->setSortingEnabled(true);
    liste->resizeColumnsToContents();
    haupt->addWidget(liste, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtzeit (Std)"), this));
    // A missing total leaves the field blank, which keeps it distinct from a total of 0, shown as
    // "0,00".
    gesamtzeit = new QLineEdit(stand_->gesamtzeit ? zahl(*stand_->gesamtzeit) : QString(), this);
    gesamtzeit->setObjectName(QStringLiteral("gesamtzeit"));
    gesamtzeit->setReadOnly(true);
    gesamtzeit->setMaximumWidth(100);
    unten->addWidget(gesamtzeit);
    unten->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    unten->addWidget(ok);
    haupt->addLayout(unten);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    resize(820, 420);
}

}  // namespace mivo::production::weekplan::forms
