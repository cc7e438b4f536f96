#include "office/archive/Eloablage.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "masters/ArchivBruecke.h"
#include "platform/archive/Ablage.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::office::archive {

namespace {
namespace AU = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;
namespace BE = mivo::fields::bestell;

// The record's columns as the description needs them.
struct Satz {
    QString firma, nummer, datum, auftrag, auftragExtern, projekt, kdnr, debnr, krednr, auftragbez, adrnr;
    QString netto, brutto;
    int art = 0;
};

QString s(const QVariant& v) { return v.toString().trimmed(); }

QString datumText(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString ersteZeile(const QVariant& v) {
    const QString t = v.toString();
    const qsizetype ende = t.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (ende < 0 ? t : t.left(ende)).trimmed();
}

QString betragOderLeer(const QVariant& v) { return v.isNull() ? QString() : betragText(v.toDouble()); }

void adresse(Satz& z, const db::Row& r, const QString& buchstabe, bool kunde) {
    const QVariant id = r.value(AD::adr_nid);
    z.firma = s(r.value(AD::adr_cmatch));
    z.debnr = s(r.value(AD::adr_cdeb));
    z.krednr = s(r.value(AD::adr_ckred));
    z.kdnr = kunde ? z.debnr : z.krednr;
    z.adrnr = buchstabe + (id.isNull() ? QString() : QString::number(id.toLongLong()));
}

std::optional<Satz> verkauf(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, d.{}, d.{}, d.{}, d.{} FROM {} a "
                                      u"LEFT JOIN {} d ON d.{} = a.{}",
                                      AU::auf_cfaufnr, AU::auf_deing, AU::auf_cprojnr, AU::auf_ckonr, AU::auf_cbetreff, AU::auf_cbv,
                                      AU::auf_nstatus, AU::auf_nrestwert, AU::auf_nrestwert2, AD::adr_nid, AD::adr_cmatch, AD::adr_cdeb,
                                      AD::adr_ckred, AU::kTable, AD::kTable, AD::adr_nid, AU::auf_nadrid) +
                              QStringLiteral(" AND d.row_deleted = %1").arg(db.falseLiteral()) +
                              db::sqlText(u" WHERE a.{} = ?", AU::auf_nid) +
                              QStringLiteral(" AND a.row_deleted = %1").arg(db.falseLiteral()),
                          {id});
    if (!q.next())
        return std::nullopt;
    const db::Row r(q);
    Satz z;
    z.nummer = s(r.value(AU::auf_cfaufnr));
    z.datum = datumText(r.value(AU::auf_deing));
    z.auftrag = s(r.value(AU::auf_cprojnr));
    z.auftragExtern = s(r.value(AU::auf_ckonr));
    z.projekt = s(r.value(AU::auf_cbetreff));
    z.auftragbez = ersteZeile(r.value(AU::auf_cbv));
    z.art = r.value(AU::auf_nstatus).toInt();
    z.netto = betragOderLeer(r.value(AU::auf_nrestwert));
    z.brutto = betragOderLeer(r.value(AU::auf_nrestwert2));
    adresse(z, r, QStringLiteral("K"), true);
    return z;
}

std::optional<Satz> einkauf(db::Database& db, qint64 id) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, b.{}, a.{}, a.{}, a.{}, a.{}, d.{}, d.{}, d.{}, d.{} FROM {} b "
                                      u"LEFT JOIN {} a ON a.{} = b.{}",
                                      BE::bes_nextid, BE::bes_dbdate, BE::bes_caufnr, BE::bes_ckonr, BE::bes_nstatus, AU::auf_cbetreff,
                                      AU::auf_cbv, AU::auf_nrestwert, AU::auf_nrestwert2, AD::adr_nid, AD::adr_cmatch, AD::adr_cdeb,
                                      AD::adr_ckred, BE::kTable, AU::kTable, AU::auf_nid, BE::bes_naufid) +
                              QStringLiteral(" AND a.row_deleted = %1").arg(db.falseLiteral()) +
                              db::sqlText(u" LEFT JOIN {} d ON d.{} = b.{}", AD::kTable, AD::adr_nid, BE::bes_nadrid) +
                              QStringLiteral(" AND d.row_deleted = %1").arg(db.falseLiteral()) +
                              db::sqlText(u" WHERE b.{} = ?", BE::bes_nid) +
                              QStringLiteral(" AND b.row_deleted = %1").arg(db.falseLiteral()),
                          {id});
    if (!q.next())
        return std::nullopt;
    const db::Row r(q);
    Satz z;
    z.nummer = s(r.value(BE::bes_nextid));
    z.datum = datumText(r.value(BE::bes_dbdate));
    z.auftrag = s(r.value(BE::bes_caufnr));
    z.auftragExtern = s(r.value(BE::bes_ckonr));
    z.art = bestellArt(r.value(BE::bes_nstatus).toInt());
    z.projekt = s(r.value(AU::auf_cbetreff));
    z.auftragbez = ersteZeile(r.value(AU::auf_cbv));
    z.netto = betragOderLeer(r.value(AU::auf_nrestwert));
    z.brutto = betragOderLeer(r.value(AU::auf_nrestwert2));
    adresse(z, r, QStringLiteral("L"), false);
    return z;
}

std::optional<Satz> adressSatz(db::Database& db, qint64 id, bool kunde) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", AD::adr_nid, AD::adr_cmatch, AD::adr_cdeb,
                                      AD::adr_ckred, AD::kTable, AD::adr_nid) +
                              QStringLiteral(" AND row_deleted = %1").arg(db.falseLiteral()),
                          {id});
    if (!q.next())
        return std::nullopt;
    Satz z;
    adresse(z, db::Row(q), kunde ? QStringLiteral("K") : QStringLiteral("L"), kunde);
    return z;
}

qint64 auftragsId(db::Database& db, const QString& nummer) {
    if (nummer.isEmpty())
        return 0;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_nid, AU::kTable, AU::auf_cfaufnr) +
                              QStringLiteral(" AND row_deleted = %1 ORDER BY 1").arg(db.falseLiteral()),
                          {nummer});
    return q.next() ? q.value(0).toLongLong() : 0;
}

}  // namespace

QString doktypText(int art, int nstatus2) {
    switch (art) {
    case 10: return QStringLiteral("Angebot");
    case 11: return nstatus2 == 110 ? QStringLiteral("Werkstattschein") : QStringLiteral("Auftragsbestätigung");
    case 14: return nstatus2 == 110 ? QStringLiteral("Werkstattschein") : QStringLiteral("Lieferschein");
    case 13: return QStringLiteral("Rechnung");
    case 51: return QStringLiteral("Gutschrift");
    case 12: return QStringLiteral("Bestellung");
    case 19: return QStringLiteral("Preisanfrage");
    case 2012: return QStringLiteral("Rücksendung");
    default: return {};
    }
}

int bestellArt(int besStatus) {
    if (besStatus == 0)
        return 12;
    if (besStatus == 1)
        return 19;
    return besStatus * 1000 + 12;
}

QString betragText(double betrag) {
    // One form for every workstation, whatever its regional settings.
    return QString::number(betrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString transferOrdner() {
    const QString elopath = frame::getglobsetting(QStringLiteral("elopath")).trimmed();
    if (elopath.isEmpty())
        return {};
    return masters::archivTransferOrdner(elopath);
}

bool eloablage(db::Database& db, const EloablageAuftrag& a, QString* fehler) {
    if (a.cfile.isEmpty())
        return false;
    const QString datei = QFileInfo(a.cfile).absoluteFilePath();
    if (!QFileInfo(datei).isFile()) {
        frame::basemsgbox(QStringLiteral("Datei %1 nicht gefunden").arg(QDir::toNativeSeparators(datei)), frame::IconStop,
                          QStringLiteral("Fehler"));
        return true;
    }
    const QString ordner = transferOrdner();
    if (ordner.isEmpty())
        return false;
    std::optional<Satz> z = a.np == 1   ? einkauf(db, a.naufid)
                            : a.np == 3 ? adressSatz(db, a.naufid, a.nadrtype == 1)
                                        : verkauf(db, a.naufid);
    if (!z) {
        if (fehler)
            *fehler = a.np == 1   ? QStringLiteral("Die Bestellung %1 wurde nicht gefunden.").arg(a.naufid)
                      : a.np == 3 ? QStringLiteral("Die Adresse %1 wurde nicht gefunden.").arg(a.naufid)
                                  : QStringLiteral("Der Beleg %1 wurde nicht gefunden.").arg(a.naufid);
        return false;
    }
    QString doktyp = a.cdokart.trimmed();
    if (doktyp.isEmpty() && a.np != 3)
        doktyp = doktypText(z->art, a.nstatus2);
    // Addresses belong to no order; their amounts are left empty.
    const qint64 dach = a.np == 3 ? 0 : z->art == 11 && a.np != 1 ? a.naufid : auftragsId(db, z->auftrag);
    const frame::AppContext& ctx = frame::appContext();
    const auto inhalt = [&](const QString& stamm) {
        return mivo::archive::Beschreibung{
            {QStringLiteral("Firma"), z->firma},
            {QStringLiteral("Nummer"), z->nummer},
            {QStringLiteral("Datum"), z->datum},
            {QStringLiteral("Auftrag"), z->auftrag},
            {QStringLiteral("Auftrag_extern"), z->auftragExtern},
            {QStringLiteral("Projektbezeichnung"), z->projekt},
            {QStringLiteral("KdNr"), z->kdnr},
            {QStringLiteral("DebNr"), z->debnr},
            {QStringLiteral("KredNr"), z->krednr},
            {QStringLiteral("Dateiname"), stamm},
            {QStringLiteral("Doktyp"), doktyp},
            {QStringLiteral("Auftragbez"), z->auftragbez},
            {QStringLiteral("AdrNr"), z->adrnr},
            {QStringLiteral("Mandant"), ctx.tenant.cmandant},
            {QStringLiteral("AufID"), QStringLiteral("A%1").arg(a.naufid)},
            {QStringLiteral("DachID"), QString::number(dach)},
            {QStringLiteral("Kategorie"), ctx.nav.akt_ckategorie},
            {QStringLiteral("BetragNetto"), z->netto},
            {QStringLiteral("BetragBrutto"), z->brutto},
        };
    };
    return mivo::archive::ablegen(datei, ordner, inhalt, fehler).has_value();
}

}  // namespace mivo::office::archive
