/*
 * Wires two buttons of a bill-of-material page: one imports lines from a chosen file, the other
 * edits the attachment list of the current line. The general import and the attachments work on
 * the "stueckliste" buffer of the host form's session, and redrawing is left to the page through
 * the callbacks in wege_. Both dialogs are function members filled in the constructor, so a caller
 * can replace them. Nothing here watches the cursor: the page has to call auffrischen when its
 * current line changes, or the paper clip shows the state of an earlier line.
 */
#include "articles/bom/forms/Importknoepfe.h"

#include "articles/bom/Firmenimporte.h"
#include "articles/bom/Zeichnungen.h"
#include "articles/forms/ArtikelSeite.h"
#include "articles/import/StuecklistenImport.h"
#include "frame/core/AppContext.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/StandardForm2.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZeilen = QStringLiteral("stueckliste");

// The paper clip, crossed out while the line has no attachments.
QIcon klammer(bool mitAnhang) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(90, 90, 90), 1.6));
    m.drawRoundedRect(QRectF(5, 1.5, 6, 12), 3, 3);
    m.drawLine(QPointF(8, 4), QPointF(8, 11));
    // The stroke runs from bottom left to top right and is drawn last, so that it lies over the
    // clip.
    if (!mitAnhang) {
        m.setPen(QPen(QColor(200, 0, 0), 1.8));
        m.drawLine(QPointF(2, 14), QPointF(14, 2));
    }
    return QIcon(p);
}

// The attachment dialog: one file per line; added files are copied into the folder.
std::optional<QString> anhaengeDialog(QWidget* parent, const QString& liste, const QString& ordner) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Anhänge"));
    auto* l = new QVBoxLayout(&d);
    auto* text = new QPlainTextEdit(liste, &d);
    l->addWidget(text);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    auto* hinzu = knoepfe->addButton(QStringLiteral("Hinzufügen"), QDialogButtonBox::ActionRole);
    QObject::connect(hinzu, &QPushButton::clicked, &d, [&] {
        for (const QString& f : frame::dateienOeffnen(&d, QStringLiteral("Datei wählen"))) {
            // The target folder is created only when a file has really been picked; mkpath also
            // succeeds if it exists.
            QDir().mkpath(ordner);
            QFile::copy(f, QDir(ordner).filePath(QFileInfo(f).fileName()));
            text->appendPlainText(QFileInfo(f).fileName());
        }
    });
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(knoepfe);
    // Cancel gives no value, while OK on an emptied text gives an empty string. The caller needs
    // the difference: the first leaves the list alone, the second is taken over as the new list.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text box separates lines by a bare line feed, the list is handed back with carriage
    // return and line feed: "a.pdf\nb.pdf" becomes "a.pdf\r\nb.pdf".
    return text->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

Importknoepfe::Importknoepfe(ArtikelSeitenKontext& kontext, QWidget* seite, Seite wege)
    : QObject(seite), kontext_(kontext), seite_(seite), wege_(std::move(wege)) {
    dateiWahl = [](QWidget* w) {
        return frame::dateiOeffnen(w, QStringLiteral("Import"), {}, QStringLiteral("Stücklisten (*.stl *.STL *.xls *.XLS *.xlsx *.XLSX)"));
    };
    anhangDialog = anhaengeDialog;
    importKnopf = new ui::BaseButton(QStringLiteral("Import"), seite);
    importKnopf->setObjectName(QStringLiteral("Basebutton15"));
    anhangKnopf = new ui::BaseButton(QString(), seite);
    anhangKnopf->setObjectName(QStringLiteral("Basebutton16"));
    anhangKnopf->setToolTip(QStringLiteral("Zeichnungen anhängen"));
    // Crossed out until the first auffrischen looks at a line.
    anhangKnopf->setIcon(klammer(false));
    connect(importKnopf, &QPushButton::clicked, this, &Importknoepfe::importieren);
    connect(anhangKnopf, &QPushButton::clicked, this, &Importknoepfe::zeichnungenAnhaengen);
}

void Importknoepfe::importieren() {
    // A missing dialog function counts like a cancelled dialog: the empty name ends the import.
    const QString datei = dateiWahl ? dateiWahl(seite_) : QString();
    if (datei.isEmpty())
        return;
    // If the firm login has its own import, the path ends here whether it succeeds or not; the
    // general import is never tried after it. The page is rebuilt only on success.
    if (wege_.baum)
        if (const std::optional<Firmenimport> f = firmenimportFuer(frame::appContext().run.cfirmalogin)) {
            if (firmenimportAusfuehren(*f, datei, kontext_.artnid) && wege_.neuAufbauen)
                wege_.neuAufbauen();
            return;
        }
    db::DataSession& s = kontext_.form.session();
    // Without a kostenart callback the import gets -1, the value for "Gesamt".
    const ImportErgebnis e = articles::stuecklisteImportieren(s, {kontext_.artnid, wege_.kostenart ? wege_.kostenart() : -1, {}}, datei);
    // "Format nicht unterstützt" is the one failure that goes on to the rebuild. The text is
    // compared literally, so it has to stay the same as the one the import returns.
    if (!e.ok && e.fehler != u"Format nicht unterstützt")
        return;  // a bad file: nothing was imported, nothing to show anew
    // The owner test passes over lines of other articles that the buffer may hold, the second test
    // over lines marked as deleted.
    if (db::Cursor* l = s.cursor(kZeilen))
        l->locate([this](const db::Cursor& c) { return c.value(n(stu::stu_nartid)).toInt() == kontext_.artnid && !c.isDeleted(); });
    if (wege_.neuAufbauen)
        wege_.neuAufbauen();
}

void Importknoepfe::zeichnungenAnhaengen() {
    db::Cursor* l = kontext_.form.session().cursor(kZeilen);
    if (!l || l->eof() || l->bof() || !anhangDialog)
        return;
    // The list belongs to the line, but the folder is derived from the article id, so the lines of
    // one article share it.
    const std::optional<QString> liste =
        anhangDialog(seite_, l->value(n(stu::stu_manhang)).toString(), stuecklistenAnhangOrdner(kontext_.artnid));
    if (!liste)
        return;
    // The new list is taken over first; the page's refresh and the paper clip then read it from
    // the line.
    zeichnungenUebernehmen(kontext_.form.session(), kontext_.artnid, *liste);
    if (wege_.auffrischen)
        wege_.auffrischen();
    auffrischen();
}

void Importknoepfe::auffrischen() {
    const db::Cursor* l = kontext_.form.session().cursor(kZeilen);
    // No current line counts as no attachments. The button stays enabled even so, because
    // zeichnungenAnhaengen itself turns back without a line; only read-only mode disables the two
    // buttons.
    const bool da = l && !l->eof() && !l->bof() && hatAnhaenge(l->value(n(stu::stu_manhang)).toString());
    anhangKnopf->setIcon(klammer(da));
    anhangKnopf->setEnabled(!frame::appContext().nav.lreadonly);
    importKnopf->setEnabled(!frame::appContext().nav.lreadonly);
}

}  // namespace mivo::articles::bom
