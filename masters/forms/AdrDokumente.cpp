#include "masters/forms/AdrDokumente.h"

#include "frame/core/AppContext.h"
#include "frame/forms/Checkboxen.h"
#include "masters/AdresseFormStand.h"
#include "masters/ArchivBruecke.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::masters {

namespace A = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

}  // namespace

AdrDokumente::AdrDokumente(AdresseForm& form, AdresseFormStand& stand, QWidget* parent)
    : AdrSeitenInhalt(parent), form_(form), stand_(stand) {
    setObjectName(QStringLiteral("Dokumente1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    baseanhang1 = new ui::BaseAnhang(form_, this);
    baseanhang1->setObjectName(QStringLiteral("baseanhang1"));
    layout->addWidget(baseanhang1, 1);
    auto* leiste = new QWidget(this);
    leiste->setFixedHeight(40);
    auto* knoepfe = new QHBoxLayout(leiste);
    knoepfe->setContentsMargins(4, 4, 4, 4);
    auto knopf = [&](const char* name, const char* text, QStyle::StandardPixmap bild, auto slot) {
        ui::BaseButton* b = ui::addRowButton(knoepfe, this, QString::fromUtf8(text), slot);
        b->setObjectName(n(name));
        b->setIcon(style()->standardIcon(bild));
        b->setFocusPolicy(Qt::NoFocus);  // outside the tab order
        return b;
    };
    eloAnzeigen = knopf("eloanzeigen", "ELO-Dokumente anzeigen", QStyle::SP_DirOpenIcon, &AdrDokumente::anzeigen);
    eloStruktur = knopf("elostruktur", "ELO-Struktur anlegen", QStyle::SP_FileDialogNewFolder, &AdrDokumente::strukturAnlegen);
    eloVerschlagworten =
        knopf("eloverschlagworten", "ELO-Dokument verschlagworten", QStyle::SP_DialogSaveButton, &AdrDokumente::verschlagworten);
    // Showing the archive and making its folders change nothing of the address.
    eloAnzeigen->setAlwaysEnabled(true);
    eloStruktur->setAlwaysEnabled(true);
    knoepfe->addStretch(1);
    layout->addWidget(leiste);
}

void AdrDokumente::auffrischen() {
    const QString ordner = adressAnhangOrdner(stand_.nadrid);
    QDir().mkpath(ordner);
    baseanhang1->setFolder(ordner);
    baseanhang1->setControlSource(n(A::kTable) + u'.' + n(A::adr_manhang));
    baseanhang1->setVisible(true);
}

void AdrDokumente::anzeigen() { eloDokumenteAnzeigen(stand_.nadrid); }

void AdrDokumente::strukturAnlegen() {
    const db::Cursor* c = form_.session().cursor(n(A::kTable));
    if (!c || c->eof() || c->bof())
        return;
    eloStrukturAnlegen({stand_.nadrid, c->value(n(A::adr_cmatch)).toString(), c->value(n(A::adr_cdeb)).toString(),
                        c->value(n(A::adr_ckred)).toString()});
}

void AdrDokumente::verschlagworten() {
    db::Cursor* c = form_.session().cursor(n(A::kTable));
    if (!c || c->eof() || c->bof() || form_.lreadonly())
        return;
    const frame::AppContext& ctx = frame::appContext();
    const qint64 adresse = stand_.nadrid;
    VerschlagwortenKontext k;
    k.adresse = {adresse, c->value(n(A::adr_cmatch)).toString(), c->value(n(A::adr_cdeb)).toString(),
                 c->value(n(A::adr_ckred)).toString()};
    k.aktTyp = ctx.nav.akt_ntyp;
    k.aktKategorie = ctx.nav.akt_ckategorie;
    k.tempOrdner = ctx.paths.ctempdir;
    k.anhangOrdner = adressAnhangOrdner(adresse);
    k.warteMs = warteMs;
    k.dokumentart = [this](const QVector<bool>& vorgabe) -> std::optional<QVector<bool>> {
        QVector<bool> werte = vorgabe;
        bool labort = false;
        frame::checkboxen(QStringLiteral("Dokumentart"), {QStringLiteral("Kunde"), QStringLiteral("Lieferant")}, werte, labort,
                          this);
        if (labort)
            return std::nullopt;
        return werte;
    };
    // The memo as it stands when the answer comes: the form stays usable while the archive files.
    k.memo = [this] {
        const db::Cursor* a = form_.session().cursor(n(A::kTable));
        return a && !a->eof() && !a->bof() ? a->value(n(A::adr_manhang)).toString() : QString();
    };
    eloVerschlagworten->setEnabled(false);  // one filing at a time
    masters::eloVerschlagworten(k, this, [this, adresse](const VerschlagwortungsErgebnis& e) {
        eloVerschlagworten->setEnabled(true);
        db::Cursor* a = form_.session().cursor(n(A::kTable));
        if (e.ausgang == Verschlagwortung::Angehaengt && a && !a->eof() && !a->bof() && a->value(n(A::adr_nid)).toInt() == adresse &&
            e.memo != a->value(n(A::adr_manhang)).toString()) {
            a->setValue(n(A::adr_manhang), db::Value::memo(e.memo));
            form_.setLchangedreally(true);
        }
        auffrischen();
    });
}

}  // namespace mivo::masters
