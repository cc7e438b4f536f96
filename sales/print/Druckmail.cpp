/*
 * Sends the mails of a print run and picks the test certificates that go out with a delivery note.
 * Chosen certificates are either printed at once or, in a mail run, added to the dialog's
 * attachment list, which mailNachDatensaetzen reads later; the certificate step therefore has to
 * come first. Choosing and sending go through registered services, and a missing one is reported
 * by name. A mail that was not sent sets the abort flag in the shared context.
 */
#include "sales/print/Druckmail.h"

#include "frame/dialogs/MessageService.h"
#include "output/Services.h"
#include "sales/print/Druckfolgen.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/DrucklaufDaten.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <set>

namespace mivo::sales::print {

namespace {

namespace Z = mivo::fields::zeugnis;
namespace D = mivo::fields::auftragdetail;
namespace BD = mivo::fields::bestelldetails;
namespace AB = mivo::fields::auftragbestell;
namespace B = mivo::fields::bestell;

QString t(const char* text) { return QString::fromUtf8(text); }

// Appends one trimmed line to a newline-separated list. Blank text is dropped, so the list gets no
// empty lines: "a.pdf" plus " b.pdf " gives two lines, plus " " changes nothing.
void zeile(QString& liste, const QString& mehr) {
    if (mehr.trimmed().isEmpty())
        return;
    if (!liste.isEmpty())
        liste += QLatin1Char('\n');
    liste += mehr.trimmed();
}

// A missing service counts as not sent, so callers handle it like a failed mail.
bool senden(const Mailentwurf& m) {
    if (!nachdruckdienste().email1) {
        dienstFehlt("email1");
        return false;
    }
    return nachdruckdienste().email1(m);
}

}  // namespace

// Returns every certificate file, not just those of the delivery note; the ones that belong to it
// are preselected.
std::vector<Zeugnisdatei> auswahlzeugnis(db::DataSession& session, qint64 lieferschein) {
    db::Database& d = session.database();
    const QString nein = d.falseLiteral();
    std::set<qint64> gehoeren;
    // Purchase lines are reached in two ways: linked directly to the order line, or through an
    // assignment row with a non-zero quantity. The {} places take names in order, the repeated %1
    // takes the false literal in a single arg() call, and the delivery note is bound once per half
    // of the UNION.
    QSqlQuery p = d.exec(
        db::sqlText(u"SELECT b.{} FROM {} l JOIN {} b ON b.{} = l.{} WHERE l.{} = ? AND l.{} <> 0 AND l.\"row_deleted\" = %1"
                    u" AND b.\"row_deleted\" = %1"
                    u" UNION SELECT v.{} FROM {} l JOIN {} v ON v.{} = l.{} WHERE l.{} = ? AND l.{} <> 0 AND v.{} <> 0"
                    u" AND l.\"row_deleted\" = %1 AND v.\"row_deleted\" = %1",
                    BD::bdt_nid, D::kTable, BD::kTable, BD::bdt_nadtid, D::adt_nadtid2, D::adt_naufid, D::adt_nadtid2,
                    AB::aub_nbdtid, D::kTable, AB::kTable, AB::aub_nadtid, D::adt_nadtid2, D::adt_naufid, D::adt_nadtid2,
                    AB::aub_nmenge)
            .arg(nein),
        {lieferschein, lieferschein});
    while (p.next())
        gehoeren.insert(p.value(0).toLongLong());
    std::vector<Zeugnisdatei> out;
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", Z::zeu_nid,
                                     Z::zeu_cnr, Z::zeu_cart, Z::zeu_mdatei, Z::zeu_nbdtid, Z::kTable, Z::zeu_nid)
                             .arg(nein));
    static const QRegularExpression zeilen(QStringLiteral("[\r\n]+"));
    while (q.next()) {
        const qint64 bdt = q.value(4).toLongLong();
        // One row can name several files, one per line: "a.pdf\r\nb.pdf" gives two entries with
        // the same zeuId, number and preselection.
        for (const QString& datei : q.value(3).toString().split(zeilen, Qt::SkipEmptyParts)) {
            if (datei.trimmed().isEmpty())
                continue;
            Zeugnisdatei z;
            z.zeuId = q.value(0).toLongLong();
            z.nr = q.value(1).toString().trimmed();
            z.art = q.value(2).toString().trimmed();
            z.datei = datei.trimmed();
            z.bdtId = bdt;
            // A certificate without a purchase line has 0 here and is not preselected.
            z.auswahl = bdt != 0 && gehoeren.count(bdt) > 0;
            out.push_back(z);
        }
    }
    return out;
}

// Runs for type 14 when the setting asks for it and the user agrees. An empty list, a missing
// service or a cancelled choice ends it without output.
void pruefzeugnisseNachLieferschein(Druckfolge& f) {
    if (f.dialog.nstatus != 14 || f.kontext.setting(t("abfragedruckzeugnis")) != QLatin1String("1"))
        return;
    if (frame::basemsgbox(t("Prüfzeugnisse zum drucken auswählen?"), frame::ButtonsYesNo + frame::IconInformation, t("mivo")) !=
        frame::ResultYes)
        return;
    std::vector<Zeugnisdatei> liste = auswahlzeugnis(f.session, f.kontext.nid);
    if (liste.empty())
        return;
    if (!nachdruckdienste().ergebnis) {
        dienstFehlt("ergebnis");
        return;
    }
    if (!nachdruckdienste().ergebnis(t("Auswahl Prüfzeugnisse"), liste))
        return;
    for (const Zeugnisdatei& z : liste) {
        if (!z.auswahl)
            continue;
        // A missing file is reported and passed over, and the remaining ones still go out.
        if (!QFileInfo::exists(z.datei)) {
            frame::basemsgbox(QStringLiteral("Das Prüfzeugnis %1 ist nicht vorhanden:\n%2").arg(z.nr, z.datei), frame::IconExclamation);
            continue;
        }
        if (f.lemail) {
            zeile(f.dialog.canhang, z.datei);
        } else {
            QString fehler;
            if (!output::shell().print(z.datei, fehler))
                frame::basemsgbox(fehler, frame::IconExclamation);
        }
    }
}

// Sends one mail for the whole run, even when it covered several records.
void mailNachDatensaetzen(Druckfolge& f) {
    if (!f.lemail)
        return;
    const DruckKontext& k = f.kontext;
    Mailentwurf m;
    // Attachments gather in a fixed order: the files of the run, the stored ones of the last
    // record for the types below, then those of the dialog, including chosen certificates.
    m.anhaenge = k.laufDateien.join(QLatin1Char('\n'));
    const int typ = f.dialog.nstatus;
    // The row is read through the session, so attachments changed in an open table cursor but not
    // yet saved count as well.
    if ((typ == 12 || typ == 19 || typ == 5012) && !f.datensaetze.empty())
        if (const auto b = sitzungsZeile(f.session, t(B::kTable), f.datensaetze.back().interneId))
            zeile(m.anhaenge, feld(*b, 0, t(B::bes_manhang)).toDisplay());
    zeile(m.anhaenge, f.dialog.canhang);
    m.empfaenger = f.dialog.cmail;
    m.betreff = k.cTitel + QLatin1Char(' ') + k.cnummer;
    m.nid = f.dialog.nid;
    m.typ = typ;
    // A contact set in the context wins; otherwise the address of the last record is used, or 0
    // without records.
    m.adrid = k.nAnsp != 0 ? k.nAnsp : (f.datensaetze.empty() ? 0 : f.datensaetze.back().interneAdrid);
    // Nothing went out: no confirmation, no stamps or activities follow.
    if (!senden(m))
        f.kontext.labort = true;
}

// Counterpart for a list run: the single output file is attached, and no record, type or address
// is filled in.
void mailNachListe(Druckfolge& f) {
    if (!f.lemail)
        return;
    Mailentwurf m;
    m.empfaenger = f.dialog.cmail;
    m.betreff = f.kontext.cTitel;
    m.anhaenge = f.kontext.laufAusgabe;
    if (!senden(m))
        f.kontext.labort = true;
}

}  // namespace mivo::sales::print
