/*
 * Turns one document from the database into an invoice XML text and writes it to a file.
 * rechnungXml reads the head with its tax rate, the clerk, the sender's and recipient's addresses
 * and the positions, then feeds them in fixed order to Schreiber, which handles escaping,
 * indentation and the list of empty elements. xmlExport calls it, asks the user about those empty
 * elements and only then touches the disk. Numbers pass through db::Decimal, so the tax is worked
 * out in decimal and rounded only for output.
 */
#include "sales/einvoice/RechnungXml.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

#include <vector>

namespace mivo::sales::einvoice {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace E = mivo::fields::mengeneinheit;
namespace P = mivo::fields::person;
namespace R = mivo::fields::adresse;
namespace U = mivo::fields::umsatzsteuer;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The rows of a query as maps by column name (lower case, as the constants are).
std::vector<QVariantMap> zeilen(db::Database& db, const QString& sql, const QVariantList& params) {
    // The result is read completely into memory, so the rows stay usable after the query is gone
    // and callers may run further queries while walking through them.
    std::vector<QVariantMap> out;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.record();
        // Two columns with the same name would overwrite each other in the map, which is why
        // joined columns get aliases of their own such as ust_satz.
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i).toLower(), q.value(i));
        out.push_back(std::move(m));
    }
    return out;
}

// Yields a condition that starts with AND, so it has to follow an existing ON or WHERE condition
// and stand before any ORDER BY.
QString live(db::Database& db, const char* alias) {
    return QStringLiteral(" AND %1.\"row_deleted\" = %2").arg(QString::fromUtf8(alias), db.falseLiteral());
}

// Null and blank values count as 0. Text that does not parse as a number gives nullopt, and the
// callers decide what that means: Zahlen writes an empty value, the calculations fall back to 0.
std::optional<db::Decimal> dezimal(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return db::Decimal(0);
    if (v.typeId() == QMetaType::Double)
        return db::Decimal::fromDouble(v.toDouble());
    return db::Decimal::parse(v.toString().trimmed().isEmpty() ? QStringLiteral("0") : v.toString());
}

// A number with the decimals of its field, a point as separator, no grouping.
class Zahlen {
public:
    explicit Zahlen(db::Database& db) : catalog_(db.catalog()) {}
    QString operator()(const QVariant& v, const char* feld) const {
        // Two decimals apply when there is no catalog or it does not know the field.
        int stellen = 2;
        if (catalog_)
            if (const db::FieldMeta* f = catalog_->findField(n(feld)))
                stellen = f->decimals;
        const std::optional<db::Decimal> d = dezimal(v);
        // An unreadable number becomes an empty string, which element() then reports as missing
        // instead of writing a wrong amount.
        return d ? d->toString(stellen) : QString();
    }

private:
    const db::Catalog* catalog_;
};

// Only the first ten characters of a text value are read, so a time part does not matter. Invalid
// dates and dates in year 1 or before come out empty.
QString datum(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Returns the date itself for calculations; it may be invalid, so callers have to test it.
QDate datumswert(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The file's lines: elements with a value one per line, children indented by tabs; an empty
// value stands self-closing at the line start and is listed as missing.
class Schreiber {
public:
    // Every auf() needs a zu() with the same tag. The depth is only counted and the tags are not
    // compared, so a mismatch would go unnoticed here.
    void auf(const char* tag) {
        zeilen_ << einzug() + QLatin1Char('<') + n(tag) + QLatin1Char('>');
        ++tiefe_;
    }
    void zu(const char* tag) {
        // The depth drops first, so that the closing tag lines up with its opening tag.
        --tiefe_;
        zeilen_ << einzug() + QStringLiteral("</") + n(tag) + QLatin1Char('>');
    }
    // `wert` is plain text; it is escaped here.
    void element(const char* tag, const QString& wert) {
        // Emptiness is judged after trimming and filtering, so a value of blanks or forbidden
        // control characters counts as missing too.
        const QString w = xmlWert(wert);
        if (w.isEmpty()) {
            zeilen_ << QLatin1Char('<') + n(tag) + QStringLiteral("/>");
            // NAME2 and NAME3 may stay empty without being reported. Other tags are added each
            // time they are empty, so a tag missing in three positions appears three times in the
            // list.
            if (qstrcmp(tag, "NAME2") != 0 && qstrcmp(tag, "NAME3") != 0)
                fehlend_ << n(tag);
            return;
        }
        zeilen_ << einzug() + QLatin1Char('<') + n(tag) + QLatin1Char('>') + w + QStringLiteral("</") + n(tag) + QLatin1Char('>');
    }
    void leer() { zeilen_ << QString(); }
    // Lines are separated by a single carriage return, the same break that xmlWert() produces
    // inside values; the last line has none.
    QString text() const { return zeilen_.join(QLatin1Char('\r')); }
    const QStringList& fehlend() const { return fehlend_; }

private:
    QString einzug() const { return QString(tiefe_, QLatin1Char('\t')); }
    QStringList zeilen_{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")};
    QStringList fehlend_;
    int tiefe_ = 0;
};

QString txt(const QVariantMap& m, const char* feld) { return m.value(n(feld)).toString(); }

}  // namespace

// Trims the text, escapes the five XML special characters and writes ß as ss. Since the ampersand
// is escaped as well, a text must pass through here only once, or its entities would be escaped
// again.
QString xmlWert(const QString& wert) {
    QString out;
    const QString w = wert.trimmed();
    out.reserve(w.size() + 8);
    for (int i = 0; i < w.size(); ++i) {
        const QChar c = w.at(i);
        switch (c.unicode()) {
        case u'ß': out += QStringLiteral("ss"); break;
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&apos;"); break;
        case u'\r':
            out += QLatin1Char('\r');
            // Skips the line feed of a CR LF pair, so that the pair gives one break and not two.
            if (i + 1 < w.size() && w.at(i + 1) == QLatin1Char('\n'))
                ++i;
            break;
        case u'\n': out += QLatin1Char('\r'); break;
        default:
            // XML 1.0 allows no other control characters, not even as entities.
            if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
                if (c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                    out += c;
        }
    }
    return out;
}

// Makes a file name from a document number: control characters and those that Windows forbids
// become underscores, so R/12:3 gives R_12_3. Leading dots are replaced too, so ..7 becomes __7
// and cannot point to a parent folder. A blank number gives Beleg.
QString dateiname(const QString& caufnr) {
    QString out;
    for (const QChar c : caufnr.trimmed())
        out += (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    for (int i = 0; i < out.size() && out.at(i) == QLatin1Char('.'); ++i)
        out[i] = QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("Beleg") : out;
}

// Only a missing document sets fehler. Other gaps, such as an unknown address or tax rate, leave
// empty or zero values, and the text is still built.
RechnungXml rechnungXml(db::Database& db, qint64 naufid) {
    RechnungXml out;
    // The deleted filter for the tax table belongs to the join condition: a deleted rate then
    // leaves its columns null, whereas in the WHERE part it would drop the document itself.
    const std::vector<QVariantMap> kopf = zeilen(
        db,
        db::sqlText(u"SELECT a.*, u.{} AS ust_satz, u.{} AS ust_text FROM {} a LEFT JOIN {} u ON u.{} = a.{}", U::ums_nsatz,
                    U::ums_mtext, A::kTable, U::kTable, U::ums_nid, A::auf_nust) +
            live(db, "u") + db::sqlText(u" WHERE a.{} = ?", A::auf_nid) + live(db, "a"),
        {naufid});
    if (kopf.empty()) {
        out.fehler = QStringLiteral("Der Beleg %1 wurde nicht gefunden; es wurde keine XML-Datei geschrieben.").arg(naufid);
        return out;
    }
    const QVariantMap& a = kopf.front();
    // Gives the first row or an empty map, so that the lookups below need no test for a missing
    // record; each field then reads as empty.
    const auto erste = [&](const QString& sql, const QVariantList& p) {
        const std::vector<QVariantMap> z = zeilen(db, sql, p);
        return z.empty() ? QVariantMap() : z.front();
    };
    const QVariantMap bearbeiter =
        erste(db::sqlText(u"SELECT p.{} FROM {} p WHERE p.{} = ?", P::per_cname, P::kTable, P::per_nid) + live(db, "p"),
              {a.value(n(A::auf_nbearb))});
    // If several addresses carry the own-company flag, the one with the lowest id is the sender.
    const QVariantMap eigen = erste(db::sqlText(u"SELECT r.* FROM {} r WHERE r.{} = ", R::kTable, R::adr_leigen) +
                                        db.trueLiteral() + live(db, "r") + db::sqlText(u" ORDER BY r.{} LIMIT 1", R::adr_nid),
                                    {});
    QVariantMap empfaenger =
        erste(db::sqlText(u"SELECT r.* FROM {} r WHERE r.{} = ?", R::kTable, R::adr_nid) + live(db, "r"), {a.value(n(A::auf_nadrid))});
    // Only the recipient's working copy: the service wants the two-letter code.
    if (txt(empfaenger, R::adr_cland).trimmed() == QLatin1String("D"))
        empfaenger.insert(n(R::adr_cland), QStringLiteral("DE"));
    // Positions come in the order of their ids, not of their position numbers. The left join keeps
    // positions whose unit is missing or deleted.
    const std::vector<QVariantMap> positionen = zeilen(
        db,
        db::sqlText(u"SELECT d.*, e.{} AS ein_unece, e.{} AS ein_name FROM {} d LEFT JOIN {} e ON e.{} = d.{}", E::ein_cunece,
                    E::ein_cbez, D::kTable, E::kTable, E::ein_nid, D::adt_neinid) +
            live(db, "e") + db::sqlText(u" WHERE d.{} = ?", D::adt_naufid) + live(db, "d") + db::sqlText(u" ORDER BY d.{}", D::adt_nid),
        {naufid});

    const Zahlen zahl(db);
    const QVariant satzWert = a.value(QStringLiteral("ust_satz"));
    // The rate is kept twice, as a number for the calculation and as text with the decimals of its
    // field. Without a rate the number is 0.
    const db::Decimal satz = dezimal(satzWert).value_or(db::Decimal(0));
    const QString satzText = zahl(satzWert, U::ums_nsatz);
    // Only a negative rate marks the document as not taxable: -1 gives 0, while 0 and 19 both give
    // 1.
    const QString taxable = satz.sign() < 0 ? QStringLiteral("0") : QStringLiteral("1");
    const QString ustText = a.value(QStringLiteral("ust_text")).toString().trimmed();
    const QString zahltext = txt(a, A::auf_mzahltxt);
    const QDate belegdatum = datumswert(a.value(n(A::auf_deing)));
    // Adds the number of days held in the given head field to the document date; without a valid
    // document date the result is empty and the element is listed as missing.
    const auto plusTage = [&](const char* feld) {
        return belegdatum.isValid() ? belegdatum.addDays(a.value(n(feld)).toLongLong()).toString(QStringLiteral("yyyy-MM-dd"))
                                    : QString();
    };
    const int status = a.value(n(A::auf_nstatus)).toInt();

    Schreiber w;
    w.auf("INVOICES");
    w.auf("HEADER");
    w.element("DOC_STATUS", QStringLiteral("1"));
    w.element("DOC_NO", txt(a, A::auf_cfaufnr));
    w.element("DOC_DATE", datum(a.value(n(A::auf_deing))));
    // Status 13 gives type 1, status 51 gives type 2, and any other status gives 0.
    w.element("DOC_TYPE", status == 13 ? QStringLiteral("1") : status == 51 ? QStringLiteral("2") : QStringLiteral("0"));
    w.element("CUSTOMER_ORDER_NO", txt(a, A::auf_ckonr));

    w.auf("PARTY");
    w.element("PARTNER_ROLE", QStringLiteral("RS"));
    w.element("NAME1", txt(eigen, R::adr_cvname));
    w.element("NAME2", txt(eigen, R::adr_cname));
    w.element("NAME3", txt(eigen, R::adr_czus1));
    w.element("STREET_AND_NO", txt(eigen, R::adr_cstrasse));
    w.element("POSTCODE", txt(eigen, R::adr_cplz));
    w.element("CITY", txt(eigen, R::adr_cort));
    w.element("COUNTRY_CODE", txt(eigen, R::adr_cland));
    // The sender's two tax numbers are left out when blank, so they never count as missing. The
    // recipient's are written below in any case and are reported when empty.
    if (!txt(eigen, R::adr_cust).trimmed().isEmpty())
        w.element("VAT_ID", txt(eigen, R::adr_cust));
    if (!txt(eigen, R::adr_cstnr).trimmed().isEmpty())
        w.element("TAX_NO", txt(eigen, R::adr_cstnr));
    w.auf("CTA");
    w.element("NAME", txt(bearbeiter, P::per_cname));
    w.zu("CTA");
    w.zu("PARTY");

    w.auf("PARTY");
    w.element("PARTNER_ROLE", QStringLiteral("RE"));
    w.element("NO_SENDER_SYSTEM", txt(empfaenger, R::adr_ckdnr));
    w.element("NAME1", txt(empfaenger, R::adr_cvname));
    w.element("STREET_AND_NO", txt(empfaenger, R::adr_cstrasse));
    w.element("POSTCODE", txt(empfaenger, R::adr_cplz));
    w.element("CITY", txt(empfaenger, R::adr_cort));
    w.element("COUNTRY_CODE", txt(empfaenger, R::adr_cland));
    w.element("VAT_ID", txt(empfaenger, R::adr_cust));
    w.element("TAX_NO", txt(empfaenger, R::adr_cstnr));
    w.auf("CTA");
    w.element("NAME", txt(a, A::auf_cansprech));
    w.zu("CTA");
    w.zu("PARTY");

    // Reads ust_text from the joined tax row, so a document without a live tax row has TEXT
    // reported as missing, once for each payment block.
    const auto zahlungstext = [&] {
        w.auf("TXT");
        w.element("TYPE", QStringLiteral("PT"));
        w.element("TEXT", ustText);
        w.zu("TXT");
    };
    // A discount that is null, blank or unreadable counts as none.
    const bool skonto1 = !dezimal(a.value(n(A::auf_nsko))).value_or(db::Decimal(0)).isZero();
    const bool skonto2 = !dezimal(a.value(n(A::auf_nsko2))).value_or(db::Decimal(0)).isZero();
    w.auf("PAYMENT");
    w.element("TYPE", QStringLiteral("MAIN"));
    if (skonto1) {
        w.element("VALIDITY_DATE", datum(a.value(n(A::auf_deing))));
        w.element("VALIDITY_BASE_DATE", plusTage(A::auf_nsktag2));
    }
    w.element("VALIDITY_CONDITION", zahltext);
    w.element("SKONTO_PERCENT", zahl(a.value(n(A::auf_nsko)), A::auf_nsko));
    w.element("NO_OF_DAYS", QString::number(a.value(n(A::auf_nsktag)).toLongLong()));
    w.zu("PAYMENT");
    zahlungstext();
    // The second block needs both discounts; a second discount without a first is not written.
    if (skonto1 && skonto2) {
        w.leer();
        w.auf("PAYMENT");
        w.element("TYPE", QStringLiteral("SINGLE"));
        w.element("VALIDITY_DATE", datum(a.value(n(A::auf_deing))));
        w.element("VALIDITY_BASE_DATE", plusTage(A::auf_nsktag2));
        w.element("VALIDITY_CONDITION", zahltext);
        w.element("SKONTO_PERCENT", zahl(a.value(n(A::auf_nsko2)), A::auf_nsko2));
        w.element("NO_OF_DAYS", QString::number(a.value(n(A::auf_nsktag2)).toLongLong()));
        w.zu("PAYMENT");
        zahlungstext();
    }

    for (const QVariantMap& p : positionen) {
        const QString vk = zahl(p.value(n(D::adt_nvk)), D::adt_nvk);
        w.auf("POSITION");
        w.element("POSITION_NO", txt(p, D::adt_npos));
        w.element("ART_DESC", txt(p, D::adt_mpos));
        w.element("QUANTITY", zahl(p.value(n(D::adt_nmenge)), D::adt_nmenge));
        w.element("SINGLE_UNIT_PRICE_NET_INCL", vk);
        w.element("CUSTOMER_ORDER_NO", txt(p, D::adt_ckonr));
        w.element("PRICE_QTY", QStringLiteral("1"));
        w.element("PRICE_QTY_UNECE_UOM", p.value(QStringLiteral("ein_unece")).toString());
        w.element("PRICE_QTY_UNIT", p.value(QStringLiteral("ein_name")).toString());
        w.element("UNIT_PRICE_NET_EXCL", vk);
        // Without a usable delivery date the whole DLV group is dropped, so no empty DATE is
        // reported.
        if (const QString lieferung = datum(p.value(n(D::adt_dldate))); !lieferung.isEmpty()) {
            w.auf("DLV");
            w.element("DATE", lieferung);
            w.zu("DLV");
        }
        w.auf("POSSUM");
        w.element("LEVEL", QStringLiteral("1"));
        w.element("NET_AMOUNT", vk);
        w.zu("POSSUM");
        w.auf("TAX");
        w.element("QUALIFIER", QStringLiteral("VAT"));
        w.element("VAT_PERCENT", satzText);
        w.element("TAXABLE", taxable);
        w.zu("TAX");
        w.zu("POSITION");
    }

    // An unreadable net value counts as 0 in the calculation, while nettoText below comes out
    // empty and is reported as missing.
    const db::Decimal netto = dezimal(a.value(n(A::auf_nwert))).value_or(db::Decimal(0));
    // netto x rate / 100, exact; rounded to cents only where written.
    const db::Decimal ust =
        db::Decimal::mul(db::Decimal::mul(netto, satz).value_or(db::Decimal(0)), db::Decimal::fromParts(1, 2)).value_or(db::Decimal(0));
    // With a net value of 100.05 and a rate of 19 the tax is 19.0095, written as 19.01, and the
    // gross amount 119.0595, written as 119.06. Rounding happens on the finished sum and not on
    // the tax before it is added.
    const auto cent = [](const db::Decimal& d) { return d.rescaled(2).value_or(db::Decimal(0)).toString(2); };
    w.auf("TOTALS");
    w.auf("SUM");
    w.element("CURRENCY", QStringLiteral("EUR"));
    const QString nettoText = zahl(a.value(n(A::auf_nwert)), A::auf_nwert);
    w.element("TOTAL_AMOUNT", nettoText);
    w.element("TOTAL_NET_AMOUNT", nettoText);
    // The service reads the gross amount here, not the VAT.
    w.element("TOTAL_VAT_AMOUNT", cent(db::Decimal::add(netto, ust).value_or(db::Decimal(0))));
    w.zu("SUM");
    w.auf("TAX");
    w.element("QUALIFIER", QStringLiteral("VAT"));
    w.element("VAT_PERCENT", satzText);
    w.element("NET_VAT_AMOUNT", nettoText);
    w.element("VAT_AMOUNT", cent(ust));
    w.element("TAXABLE", taxable);
    w.zu("TAX");
    w.zu("TOTALS");
    w.zu("HEADER");
    w.zu("INVOICES");
    out.text = w.text();
    out.fehlendeFelder = w.fehlend();
    // Trimmed because callers build file names from it.
    out.caufnr = txt(a, A::auf_cfaufnr).trimmed();
    return out;
}

// A filled pfad is the one sign of success. On an error or a refusal by the user it stays empty,
// and errors have been shown here already, so callers need no message of their own.
XmlExport xmlExport(db::Database& db, qint64 naufid, const QString& ordner) {
    XmlExport out;
    const RechnungXml xml = rechnungXml(db, naufid);
    if (!xml.fehler.isEmpty()) {
        out.fehler = xml.fehler;
        frame::basemsgbox(xml.fehler, frame::IconExclamation, QStringLiteral("Crossinx"));
        return out;
    }
    out.caufnr = xml.caufnr;
    // Empty elements do not block the export: the user may go on with OK, and anything else sets
    // abgebrochen before a file is touched.
    if (!xml.fehlendeFelder.isEmpty() &&
        frame::basemsgbox(QStringLiteral("Folgende Felder müssen gefüllt sein: ") + xml.fehlendeFelder.join(QStringLiteral("; ")) +
                              QStringLiteral("\rWeiter? (OK)"),
                          frame::ButtonsOkCancel | frame::IconInformation, QStringLiteral("Achtung")) != frame::ResultOk) {
        out.abgebrochen = true;
        return out;
    }
    const QString pfad = QDir(ordner).filePath(dateiname(xml.caufnr) + QStringLiteral(".xml"));
    // Written beside and renamed at the end: a failed write leaves the earlier file whole.
    QSaveFile datei(pfad);
    // The byte order mark stands before the XML declaration and marks the content as UTF-8.
    QByteArray inhalt("\xEF\xBB\xBF");
    inhalt += xml.text.toUtf8();
    // The order matters: the folder must exist before the file is opened, and commit() puts the
    // file in place only after every byte was accepted. The first step that fails skips the rest.
    if (!QDir().mkpath(ordner) || !datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit()) {
        out.fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(pfad));
        frame::basemsgbox(out.fehler, frame::IconStop, QStringLiteral("Crossinx"));
        return out;
    }
    out.pfad = pfad;
    return out;
}

}  // namespace mivo::sales::einvoice
