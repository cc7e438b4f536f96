/*
 * Shows one person's day by loading it into a private session and copying its figures into labels,
 * while the list is handed the cursor with the bookings. The constructor builds the widgets
 * hidden; each call to zeigen clears them, replaces the session and day object, and then fills
 * either the full view or the "not yet come" text. Because the list works on the day's cursor,
 * session and day outlive the call and are replaced only by the next one.
 */
#include "time/day/forms/Tagesansicht.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "time/bookings/forms/TagesbuchungenListe.h"
#include "time/day/Arbeitstag.h"
#include "time/day/Terminalbuchung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::time::day::forms {

namespace {

namespace A = mivo::fields::arbeitszeitist;

QString q(const char* name) { return QString::fromUtf8(name); }
// German notation with two decimals: 7.5 becomes "7,50" and 1234.5 becomes "1.234,50".
QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 2); }

}  // namespace

Tagesansicht::Tagesansicht(db::Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("tagesansicht"));
    titel_ = new QLabel(this);
    titel_->setObjectName(QStringLiteral("lblTitel"));
    zeiten_ = new QLabel(this);
    zeiten_->setObjectName(QStringLiteral("lblTag"));
    QFont gross = zeiten_->font();
    // Both sizes derive from the inherited font in whole points: from 9 points the times get 18
    // and the title 9 * 3 / 2 = 13.
    gross.setPointSize(gross.pointSize() * 2);
    zeiten_->setFont(gross);
    QFont mittel = titel_->font();
    mittel.setPointSize(mittel.pointSize() * 3 / 2);
    titel_->setFont(mittel);

    auto* summe = new QHBoxLayout;
    // Adds a caption and a framed value box to the summary row and returns only the box, since the
    // captions never change afterwards.
    const auto kasten = [&](const QString& text) {
        auto* beschriftung = new QLabel(text, this);
        beschriftung->setFont(mittel);
        summe->addWidget(beschriftung);
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(70);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(mittel);
        summe->addWidget(l);
        return l;
    };
    ist_ = kasten(QStringLiteral("Ist-Stunden"));
    soll_ = kasten(QStringLiteral("Soll-Stunden"));
    ueber_ = kasten(QStringLiteral("Überstunden"));
    summe->addStretch();

    liste_ = new bookings::forms::TagesbuchungenListe(this);
    // Without selection and focus the list stays a pure display, and keyboard focus remains with
    // the other widgets.
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    liste_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titel_);
    layout->addWidget(zeiten_);
    layout->addLayout(summe);
    layout->addWidget(liste_, 1);
    hide();  // until a person's day is shown
}

Tagesansicht::~Tagesansicht() = default;

// Leaves session and day object untouched, so the bookings cursor remains valid after the view is
// hidden.
void Tagesansicht::leeren() {
    for (QLabel* l : {titel_, zeiten_, ist_, soll_, ueber_})
        l->clear();
    liste_->clear();
    hide();
}

void Tagesansicht::zeigen(qint64 person, const QDate& datum) {
    leeren();
    show();
    const QString name = personName(db_, person);
    const QLocale de(QLocale::German);
    titel_->setText(name + QStringLiteral(" – ") + de.dayName(datum.dayOfWeek()) + QStringLiteral(", ") +
                    datum.toString(QStringLiteral("dd.MM.yyyy")));

    // The summary is computed into the buffer of the view's own session, which is never saved.
    tag_.reset();
    // The day object was built on the old session, so it has to be gone before this assignment
    // destroys that session.
    session_ = std::make_unique<db::DataSession>(db_);
    tag_ = std::make_unique<Arbeitstag>(*session_, modusLesen());
    Arbeitstag& tag = *tag_;
    const std::optional<qint64> id = tag.tagVon(datum, person);
    // The order of the tests matters: the day is opened only if an id was found, and its start
    // time is read only once it is open. A stored day whose start is blank counts as not yet come,
    // just like an unstored one.
    if (!id || !tag.oeffnen(*id) || tag.tag().value(q(A::azi_cvon)).toString().trimmed().isEmpty()) {
        zeiten_->setText(QStringLiteral("Heute noch nicht gekommen"));
        liste_->aufbauen(db_, tag.istzeit());  // the list lets go of the previous day's cursor
        return;
    }
    const QString von = tag.tag().value(q(A::azi_cvon)).toString().trimmed();
    const QString bis = tag.tag().value(q(A::azi_cbis)).toString().trimmed();
    // An empty end time means the person is still present, so only the start is shown.
    zeiten_->setText(bis.isEmpty() ? QStringLiteral("Heute: gekommen %1").arg(von) : QStringLiteral("Heute: %1 bis %2").arg(von, bis));
    // Runs before the labels are filled, so that hours and target are read after the summary has
    // been computed; its return value is the overtime.
    const double ueber = tag.zusammenfassungSpeichern();
    ist_->setText(zahl(tag.zeiten().nHours));
    soll_->setText(zahl(tag.soll()));
    ueber_->setText(zahl(ueber));
    liste_->aufbauen(db_, tag.istzeit());
}

}  // namespace mivo::time::day::forms
