/*
 * Shows and edits the certificate state and certificate text of a position, both held in its side
 * record. User actions change the record through helper functions or the bound text box, and
 * auffrischen then redraws the page from the record, so the widgets hold no state of their own.
 * The side record must exist before the text box is bound to it.
 */
#include "sales/positions/forms/ZeugnisSeite.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Positionsdaten.h"
#include "schema/Fields.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace Z = mivo::fields::adtzusatz;

ZeugnisSeite::ZeugnisSeite(PositionSeitenKontext& kontext, QWidget* parent) : PositionSeite(parent), kontext_(kontext) {
    auto* l = new QVBoxLayout(this);
    gruppe = new QGroupBox(QStringLiteral("Prüfzeugnis"), this);
    gruppe->setObjectName(QStringLiteral("optZeugnis"));
    auto* g = new QVBoxLayout(gruppe);
    for (int i = 0; i < 4; ++i) {
        // The buttons count from 0 and the states from 1, so button i stands for state i + 1.
        optionen[std::size_t(i)] = new QRadioButton(sales::zeugnisBeschriftung(i + 1), gruppe);
        optionen[std::size_t(i)]->setObjectName(QStringLiteral("optZeugnis%1").arg(i + 1));
        optionen[std::size_t(i)]->setAutoExclusive(false);  // state 0 shows no option chosen
        g->addWidget(optionen[std::size_t(i)]);
        // Qt sends clicked for user actions but not for setChecked, so the redraw does not trigger
        // this handler again. The redraw is needed because Qt does not clear the other options
        // while exclusivity is off.
        connect(optionen[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            sales::zeugnisSetzen(kontext_.edit, i + 1);
            auffrischen();
        });
    }
    l->addWidget(gruppe);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Zeugnis"), this));
    kopf->addStretch(1);
    suchen = new QPushButton(QStringLiteral("..."), this);
    suchen->setObjectName(QStringLiteral("cmdZeugnisSuchen"));
    suchen->setToolTip(QStringLiteral("Zeugnistext suchen"));
    suchen->setMaximumWidth(40);
    kopf->addWidget(suchen);
    l->addLayout(kopf);
    text = new ui::BaseEdit(this);
    text->setObjectName(QString::fromUtf8(Z::adz_mzeugnis));
    l->addWidget(text, 1);
    // The side record exists once the page is built: the editor keeps one per position.
    seitensatz(kontext_.edit.session(), QString::fromLatin1(PositionEdit::kZusatz),
               kontext_.edit.position().value(QString::fromUtf8(mivo::fields::auftragdetail::adt_nid)).toInt());
    kontext_.form.binder().bind(*text, QString::fromLatin1(PositionEdit::kZusatz), QString::fromUtf8(Z::adz_mzeugnis));
    // Confirming comes first: auffrischen reloads the box from the cursor and would otherwise put
    // the old text back over the typed one.
    connect(text, &ui::BaseEdit::userChanged, this, [this] {
        text->confirm();
        auffrischen();
    });
    connect(suchen, &QPushButton::clicked, this, [this] {
        if (sales::zeugnisTextWaehlen(kontext_.edit))
            text->refreshFromCursor();
        auffrischen();
    });
}

void ZeugnisSeite::aktivieren(bool) { auffrischen(); }

// The helper runs before anything is read, so the text and state shown include whatever it changes
// in the record.
void ZeugnisSeite::auffrischen() {
    PositionEdit& e = kontext_.edit;
    sales::zeugnisAuffrischen(e);
    text->refreshFromCursor();
    const int status = int(e.zusatz().value(QString::fromUtf8(Z::adz_nzeugnis)).toInt());
    for (int i = 0; i < 4; ++i) {
        // State 2 checks just the second option; 0 or a value above 4 leaves all four unchecked.
        optionen[std::size_t(i)]->setChecked(status == i + 1);
        optionen[std::size_t(i)]->setEnabled(!kontext_.form.lreadonly());
    }
    suchen->setEnabled(!kontext_.form.lreadonly());
    const QString historie = sales::zeugnisHistorie(e);
    gruppe->setToolTip(historie);
    for (QRadioButton* o : optionen)
        o->setToolTip(historie);
}

}  // namespace mivo::sales::forms
