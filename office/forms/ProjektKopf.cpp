/*
 * Builds the strip of dates, weeks, stamps, colour and document buttons above the project and
 * keeps it in step with the project row. The date boxes are bound through the form's binder, while
 * weeks, stamps and swatch are unbound and have to be painted by zeigen. A colour choice writes
 * the row first, then refreshes the binder and this strip. A document button runs the save
 * callback first and goes on to neuvorgang only when that succeeds.
 */
#include "office/forms/ProjektKopf.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektNeuvorgang.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::person;
namespace pj = office::projects;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

struct Termin {
    const char* feld;
    const char* titel;
};
// The position here is the index shared by datum, kw and wocheZeigen, so reordering the entries
// moves box, label and week together. Each field name serves both as the binding and as the object
// name of the box.
constexpr std::array<Termin, ProjektKopf::kDaten> kTermine{{
    {A::auf_dadatum, "Angebotsabgabe"},
    {A::auf_dsdatum, "Gültig bis"},
    {A::auf_deing, "Auftrag erteilt am "},
    {A::auf_dfert, "Produktionsbeginn"},
    {A::auf_drdate, "Fertigstellung"},
    {A::auf_dabnahme, "Abnahme"},
    {A::auf_dldate, "Liefertermin"},
}};

struct Knopf {
    const char* titel;
    int art;
};
// Same order as the array neu. The kind also goes into the object name of the button, so changing
// a constant renames the button.
constexpr std::array<Knopf, 4> kKnoepfe{{
    {"Neues Angebot", pj::vorgang::kAngebot},
    {"Neuer Auftrag", pj::vorgang::kAuftrag},
    {"Neuer Lieferschein", pj::vorgang::kLieferschein},
    {"Neue Rechnung", pj::vorgang::kRechnung},
}};

// Tries date and time first and falls back to the date alone; a value that is neither gives an
// empty text, which zeigen takes as the sign to leave the whole stamp blank.
QString zeitpunkt(const db::Value& v) {
    const QDateTime t = v.toDateTime();
    if (t.isValid())
        return t.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Empty when the cursor is not open or stands at its end, so a stamp without a known person still
// shows its time.
QString name(pj::Projekt& p, const char* alias) {
    db::Cursor* c = p.findCursor(alias);
    return c && !c->eof() ? c->value(n(P::per_cname)).toString().trimmed() : QString();
}

}  // namespace

// Red sits in the lowest byte, the reverse of the usual RGB notation: 33023 is 255 + 128 * 256, so
// it gives red 255, green 128, blue 0. Bits above the third byte are masked off.
QColor ProjektKopf::alsFarbe(qint64 wert) { return QColor(int(wert & 0xff), int((wert >> 8) & 0xff), int((wert >> 16) & 0xff)); }

// The inverse of alsFarbe for the three colour parts; the alpha part is dropped. Red 255, green
// 128, blue 0 gives 255 + 32768 + 0 = 33023.
qint64 ProjektKopf::alsWert(const QColor& c) { return qint64(c.red()) + qint64(c.green()) * 256 + qint64(c.blue()) * 65536; }

ProjektKopf::ProjektKopf(pj::Projekt& projekt, ui::Binder& binder, std::function<bool()> speichern, QWidget* parent)
    : QWidget(parent), projekt_(projekt), binder_(binder), speichern_(std::move(speichern)) {
    setObjectName(QStringLiteral("kopf"));
    // Qt returns an invalid colour when the dialog is cancelled; it becomes nullopt here, so that
    // farbeWaehlen can tell a cancel from black. The member is public and can be replaced after
    // construction.
    farbdialog = [this](const QColor& jetzt) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(jetzt, this);
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* raster = new QGridLayout;
    const QString alias = n(pj::Projekt::kAuftrag);
    for (int i = 0; i < kDaten; ++i) {
        const int zeile = 0;
        const int spalte = i;
        raster->addWidget(new QLabel(n(kTermine[std::size_t(i)].titel), this), zeile, spalte);
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(kTermine[std::size_t(i)].feld));
        box->lnichtdatum = true;  // schedule dates lie in the past as often as ahead
        box->setMaximumWidth(110);
        binder.bind(*box, alias, n(kTermine[std::size_t(i)].feld));
        raster->addWidget(box, zeile + 1, spalte);
        auto* woche = new QLabel(this);
        woche->setObjectName(QStringLiteral("kw%1").arg(i + 1));
        woche->setFocusPolicy(Qt::NoFocus);
        raster->addWidget(woche, zeile + 2, spalte);
        datum[std::size_t(i)] = box;
        kw[std::size_t(i)] = woche;
        // The week label is not bound, so both signals repaint it: one during input, the other
        // when the box is left or Enter is pressed. The index is captured by value because the
        // loop variable is gone by then.
        connect(box, &ui::BaseTextBox::userChanged, this, [this, i] { wocheZeigen(i); });
        connect(box, &QLineEdit::editingFinished, this, [this, i] { wocheZeigen(i); });
    }
    auto* farbe = new QHBoxLayout;
    farbeLabel = new QLabel(QStringLiteral("Farbe"), this);
    farbfeld = new QLabel(this);
    farbfeld->setObjectName(QStringLiteral("farbfeld"));
    farbfeld->setAutoFillBackground(true);
    farbfeld->setFixedSize(40, 20);
    farbfeld->setFrameShape(QFrame::Box);
    farbeKnopf = new QPushButton(QStringLiteral("..."), this);
    farbeKnopf->setObjectName(QStringLiteral("farbe"));
    farbeKnopf->setFixedWidth(30);
    farbe->addWidget(farbeLabel);
    farbe->addWidget(farbfeld);
    farbe->addWidget(farbeKnopf);
    farbe->addStretch();
    raster->addLayout(farbe, 0, kDaten, 3, 1, Qt::AlignVCenter);
    raster->setColumnStretch(kDaten + 1, 1);
    // The colour controls show only when the setting reads "0", which is also the default for a
    // missing setting; every other text hides all three.
    const bool farben = frame::getglobsetting(QStringLiteral("Auftragsfarben"), QStringLiteral("0")).trimmed() == u"0";
    for (QWidget* w : {static_cast<QWidget*>(farbeLabel), static_cast<QWidget*>(farbfeld), static_cast<QWidget*>(farbeKnopf)})
        w->setVisible(farben);
    connect(farbeKnopf, &QPushButton::clicked, this, &ProjektKopf::farbeWaehlen);
    aussen->addLayout(raster);

    auto* unten = new QHBoxLayout;
    erstellt = new QLabel(this);
    erstellt->setObjectName(QStringLiteral("erstellt"));
    geaendert = new QLabel(this);
    geaendert->setObjectName(QStringLiteral("geaendert"));
    unten->addWidget(erstellt);
    unten->addWidget(geaendert);
    unten->addStretch();
    for (std::size_t i = 0; i < kKnoepfe.size(); ++i) {
        auto* b = new QPushButton(n(kKnoepfe[i].titel), this);
        b->setObjectName(QStringLiteral("neu%1").arg(kKnoepfe[i].art));
        const int art = kKnoepfe[i].art;
        connect(b, &QPushButton::clicked, this, [this, art] { neuerVorgang(art); });
        unten->addWidget(b);
        neu[i] = b;
    }
    aussen->addLayout(unten);
}

void ProjektKopf::wocheZeigen(int i) {
    // A missing cursor or one at its end yields a null date, so the label is still set and no week
    // of an earlier row stays behind.
    const db::Cursor* a = projekt_.findCursor(pj::Projekt::kAuftrag);
    const QDate d = a && !a->eof() ? a->value(n(kTermine[std::size_t(i)].feld)).toDate() : QDate();
    kw[std::size_t(i)]->setText(pj::kalenderwoche(d));
}

void ProjektKopf::zeigen() {
    for (int i = 0; i < kDaten; ++i)
        wocheZeigen(i);
    const db::Cursor& a = projekt_.auftrag();
    const QString von = name(projekt_, pj::Projekt::kErstuser);
    const QString zuletzt = name(projekt_, pj::Projekt::kLetztuser);
    const QString erst = zeitpunkt(a.value(n(A::auf_derst)));
    const QString laen = zeitpunkt(a.value(n(A::auf_dlaen)));
    // The trim removes the blank left before an empty name.
    erstellt->setText(erst.isEmpty() ? QString() : QStringLiteral("Erstellt: %1 %2").arg(erst, von).trimmed());
    geaendert->setText(laen.isEmpty() ? QString() : QStringLiteral("Geändert: %1 %2").arg(laen, zuletzt).trimmed());
    QPalette pal = farbfeld->palette();
    pal.setColor(QPalette::Window, alsFarbe(a.value(n(A::auf_ncolor)).toInt()));
    farbfeld->setPalette(pal);
}

void ProjektKopf::farbeWaehlen() {
    db::Cursor& a = projekt_.auftrag();
    const std::optional<QColor> c = farbdialog(alsFarbe(a.value(n(A::auf_ncolor)).toInt()));
    if (!c)
        return;  // cancelled: the colour stays
    a.setValue(n(A::auf_ncolor), db::Value(alsWert(*c)));
    // The refresh covers the bound controls only; zeigen is needed as well to repaint the swatch
    // from the new value.
    binder_.refresh();
    zeigen();
}

bool ProjektKopf::neuerVorgang(int art) {
    // This flag belongs to the application, not to this widget. It is cleared before the save runs
    // and stays cleared when the save fails.
    frame::appContext().nav.lreadonly = false;
    if (!speichern_())
        return false;  // the save told why; nothing else runs
    return pj::neuvorgang(projekt_, art);
}

// Locks the document buttons and the colour button only; the bound date boxes are not touched
// here.
void ProjektKopf::setLesend(bool lesend) {
    for (QPushButton* b : neu)
        b->setEnabled(!lesend);
    farbeKnopf->setEnabled(!lesend);
}

}  // namespace mivo::office::forms
