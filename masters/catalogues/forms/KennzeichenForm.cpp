/*
 * Edits one marker record: number, name and colour, beside its folder tree. Number and name are
 * bound boxes, while the colour travels by hand between the cursor, the colour dialog and a
 * painted label. The dialog is a replaceable function shared by all instances of the form.
 */
#include "masters/catalogues/forms/KennzeichenForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::masters::catalogues {

namespace {
namespace Ken = mivo::fields::kennzeichen;
QString n(const char* name) { return QString::fromUtf8(name); }

// Colours are stored as RGB values: red + green * 256 + blue * 65536.
QColor alsFarbe(qint64 wert) { return QColor(int(wert & 0xff), int((wert >> 8) & 0xff), int((wert >> 16) & 0xff)); }
// Inverse of `alsFarbe`: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, and splitting
// 33023 returns the same three parts. Transparency is not kept.
qint64 alsWert(const QColor& c) { return qint64(c.red()) + qint64(c.green()) * 256 + qint64(c.blue()) * 65536; }

std::function<QColor(const QColor&)>& farbdialog() {
    static std::function<QColor(const QColor&)> d = [](const QColor& vorher) {
        return QColorDialog::getColor(vorher, QApplication::activeWindow());
    };
    return d;
}
}  // namespace

// Replaces the dialog for the whole process, including forms already open, since `farbeAendern`
// fetches it at each click.
void KennzeichenForm::setFarbdialog(std::function<QColor(const QColor&)> dialog) { farbdialog() = std::move(dialog); }

KennzeichenForm::KennzeichenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kennzeichen"));
    setWindowTitle(QStringLiteral("Kennzeichen"));
    const QString alias = n(Ken::kTable);
    // On failure no controls are built, so the pointers to them must not be used.
    if (!openMainRecord(alias, n(Ken::ken_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    // The tree gets the id of the record actually opened, not the `nid` argument.
    const qint64 id = session().cursor(alias)->id();

    Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Kennzeichen-Nr."), Ken::ken_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), Ken::ken_cbez, 30);
    f.beschriftung(QStringLiteral("Farbe"));
    farbfeld = new ui::BaseLabel(QString(), this);
    farbfeld->setObjectName(QStringLiteral("farbfeld"));
    // Needed for the colour to show: `farbeZeigen` sets the palette's window colour, which the
    // label paints only when it fills its own background.
    farbfeld->setAutoFillBackground(true);
    farbfeld->setFixedSize(60, 20);
    farbfeld->setFrameShape(QFrame::Box);
    farbeWaehlen = new ui::BaseButton(QStringLiteral("..."), this);
    farbeWaehlen->setObjectName(QStringLiteral("farbewaehlen"));
    farbeWaehlen->setFixedWidth(30);
    auto* farbe = new QHBoxLayout;
    farbe->addWidget(farbfeld);
    farbe->addWidget(farbeWaehlen);
    farbe->addStretch();
    // `beschriftung` left the row open, so the colour controls join the caption's row and
    // `weiter()` closes it.
    f.layout()->addLayout(farbe, f.zeile(), 1);
    f.weiter();
    connect(farbeWaehlen, &QPushButton::clicked, this, &KennzeichenForm::farbeAendern);

    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
    // The label is not bound to the field, so it has to be painted separately after opening and
    // after each change.
    farbeZeigen();
}

void KennzeichenForm::farbeZeigen() {
    QPalette p = farbfeld->palette();
    p.setColor(QPalette::Window, alsFarbe(session().cursor(n(Ken::kTable))->value(n(Ken::ken_ncolor)).toInt()));
    farbfeld->setPalette(p);
}

void KennzeichenForm::farbeAendern() {
    db::Cursor* c = session().cursor(n(Ken::kTable));
    const QColor gewaehlt = farbdialog()(alsFarbe(c->value(n(Ken::ken_ncolor)).toInt()));
    if (!gewaehlt.isValid())
        return;  // cancelled: the colour stays
    c->setValue(n(Ken::ken_ncolor), db::Value(alsWert(gewaehlt)));
    // The colour is written straight to the cursor and not through a bound box, so the form is
    // marked as changed by hand.
    setLchangedreally(true);
    binder().refresh();
    farbeZeigen();
}

}  // namespace mivo::masters::catalogues
