#include "sales/positions/editor/Schnellerfassung.h"

#include "articles/KalkDienste.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/VerwandtePreise.h"
#include "sales/documents/VerwandteSperren.h"
#include "sales/positions/Positionsnummern.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Stueckpreis.h"
#include "sales/positions/Verkaufspreis.h"
#include "sales/positions/editor/ArtikelNummer.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/Speicherlauf.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("mivo");
const QString kFilterSetting = QStringLiteral("schnellinternepos");

constexpr int kAngebot = 10, kAuftrag = 11, kRechnung = 13, kLieferschein = 14, kBeschichtungsLs = 114;

bool eine(int art, std::initializer_list<int> arten) { return std::find(arten.begin(), arten.end(), art) != arten.end(); }

QString lebend(db::Database& database, const QString& prefix = {}) {
    return QStringLiteral(" AND %1\"row_deleted\" = %2").arg(prefix, database.falseLiteral());
}

const Speichertexte kSpeichertexte{
    QStringLiteral("Die Positionen konnten nicht gespeichert werden."),
    QStringLiteral("Die Positionen wurden inzwischen von einem anderen Benutzer geändert. Bitte öffnen Sie die "
                   "Schnellerfassung neu; Ihre Änderungen bleiben bis dahin erhalten."),
    kTitel, kTitel, QStringLiteral("position_schnell")};

// Whole numbers of the segments; none when a segment is no whole number.
std::optional<QList<qint64>> segmente(const QString& nummer) {
    QList<qint64> out;
    for (const QString& teil : nummer.trimmed().split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 w = teil.trimmed().toLongLong(&ok);
        if (!ok || w < 0)
            return std::nullopt;
        out << w;
    }
    return out;
}

// The status line during OK, cleared on every way out.
struct Statuszeile {
    ~Statuszeile() { frame::setStatusText({}); }
    void zeige(const QString& text) const { frame::setStatusText(text); }
};

int benutzer(db::DataSession& session) {
    return session.userId() != 0 ? session.userId() : frame::appContext().user.nuserlogin;
}

}  // namespace

QString schnellNummer(const QStringList& vorhandene, int schritt) {
    // The integer rule of the position numbers; only the width differs (at least three digits).
    const qint64 wert = naechsteHauptnummer(vorhandene, schritt).toLongLong();
    return QStringLiteral("%1").arg(wert, 3, 10, QLatin1Char('0'));
}

bool gleichePositionsnummer(const QString& getippt, const QString& gespeichert) {
    if (getippt.trimmed() == gespeichert.trimmed())
        return true;
    const auto a = segmente(getippt), b = segmente(gespeichert);
    return a && b && *a == *b;
}

Schnellerfassung::Schnellerfassung(db::Database& database) : session_(std::make_unique<db::DataSession>(database)) {}

Schnellerfassung::~Schnellerfassung() = default;

db::Database& Schnellerfassung::database() { return session_->database(); }

db::Cursor& Schnellerfassung::positionen() { return *session_->cursor(n(kPositionen)); }

bool Schnellerfassung::referenzSichtbar() const { return belegArt == kRechnung; }

bool Schnellerfassung::oeffnen(qint64 aufid, qint64 pogid) {
    naufid = aufid;
    npogid = pogid;
    db::Database& database = session_->database();
    QSqlQuery kopf = database.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{} "
                                               u"WHERE a.{} = ?",
                                               A::auf_cfaufnr, A::auf_nstatus, A::auf_nrgtyp, F::adresse::adr_cmatch, A::kTable,
                                               F::adresse::kTable, F::adresse::adr_nid, A::auf_nadrid, A::auf_nid) +
                                       lebend(database, QStringLiteral("a.")),
                                   {aufid});
    if (aufid <= 0 || !kopf.next()) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop, kTitel);
        return false;
    }
    titel = kopf.value(0).toString().trimmed() + QLatin1Char(' ') + kopf.value(3).toString().trimmed();
    belegArt = kopf.value(1).toInt();
    rgtyp = kopf.value(2).toInt();
    const int gemerkt = frame::getsetting(kFilterSetting, QStringLiteral("1")).toString().trimmed().toInt();
    filter_ = gemerkt >= schnellfilter::kAlle && gemerkt <= schnellfilter::kOhneIntern ? gemerkt : schnellfilter::kAlle;
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", D::adt_naufid);
    spec.params = {aufid};
    db::Cursor& c = session_->openTable(n(D::kTable), n(kPositionen), spec);
    c.setOrder(n(D::adt_npos));
    c.first();
    return true;
}

void Schnellerfassung::filterSetzen(int f) {
    if (f < schnellfilter::kAlle || f > schnellfilter::kOhneIntern)
        return;
    filter_ = f;
    frame::savesetting(kFilterSetting, QString::number(f));
}

bool Schnellerfassung::sichtbar(int row) const {
    const db::Cursor* c = session_->cursor(n(kPositionen));
    if (!c || row < 0 || row >= c->rowCount() || !c->isVisible(row))
        return false;
    if (filter_ == schnellfilter::kAlle)
        return true;
    const bool intern = c->value(row, c->fieldIndex(n(D::adt_lintpos))).toBool();
    return filter_ == schnellfilter::kNurIntern ? intern : !intern;
}

db::Decimal Schnellerfassung::wert(const char* feld) const {
    return session_->cursor(n(kPositionen))->value(n(feld)).toDecimal();
}

void Schnellerfassung::stueckpreisAktualisieren() {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return;
    PreisEingabe e;
    e.vko = wert(D::adt_nvko);
    e.tk = wert(D::adt_ntk);
    e.rab = wert(D::adt_nrab);
    e.tz = wert(D::adt_ntz);
    e.vpe = c.value(n(D::adt_nvpe)).toInt();
    e.mitLeistungsstand = rechnungMitLeistungsstand(rgtyp);
    e.fort = wert(D::adt_nfort);
    e.stellen = session_->tableMeta(n(D::kTable)).field(n(D::adt_nvk))->decimals;
    const db::Decimal vk = stueckpreis(e);
    if (!(c.value(n(D::adt_nvk)).toDecimal() == vk))
        c.setValue(n(D::adt_nvk), db::Value::numeric(vk, e.stellen));
}

void Schnellerfassung::auffrischen() {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return;
    db::Database& database = session_->database();
    if (c.value(n(D::adt_nadrid)).toInt() == 0 && c.value(n(D::adt_nartid)).toInt() > 0) {
        namespace L = F::artlief;
        const QVariant lieferant = database.scalar(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ", L::arl_nadrid, L::kTable, L::arl_nartid, L::arl_lkz) +
                database.trueLiteral() + lebend(database) + db::sqlText(u" ORDER BY {}", L::arl_nid),
            {c.value(n(D::adt_nartid)).toInt()});
        if (lieferant.toLongLong() > 0)
            c.setValue(n(D::adt_nadrid), db::Value(lieferant.toLongLong()));
    }
    if (const qint64 stamm = c.value(n(D::adt_nartid2)).toInt(); stamm > 0) {
        const int art = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nfert, R::kTable, R::art_nid), {stamm})
                            .toInt();
        if (art == 3 || art == 4) {
            c.setValue(n(D::adt_nartid2), db::Value(qint64(0)));
            c.setValue(n(D::adt_nartid), db::Value(qint64(0)));
        }
    }
    stueckpreisAktualisieren();
}

qint64 Schnellerfassung::neuePosition() {
    stueckpreisAktualisieren();
    db::Cursor& c = positionen();
    // Numbers stored meanwhile by another workstation count as well.
    QStringList nummern = dokumentNummern(session_->database(), naufid);
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r))
            nummern << c.value(r, c.fieldIndex(n(D::adt_npos))).toString();
    const int schritt = positionsSchritt(0, frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")));
    const QString nummer = schnellNummer(nummern, schritt);
    const qint64 id = c.append();
    c.setValue(n(D::adt_naufid), db::Value(naufid));
    c.setValue(n(D::adt_npos), db::Value(nummer));
    c.setValue(n(D::adt_nmenge), db::Value(db::Decimal(1)));
    c.setValue(n(D::adt_npogid), db::Value(npogid));
    c.setValue(n(D::adt_nvpe), db::Value(qint64(1)));  // a price unit of 0 is refused everywhere it is typed
    return id;
}

QStringList Schnellerfassung::vorschlaege(const QString& text, QList<qint64>* ids) const {
    QStringList out;
    for (const ArtikelVorschlag& v : artikelVorschlaege(session_->database(), text)) {
        out << v.nummer.trimmed() + QStringLiteral("  ") + v.kurztext.trimmed();
        if (ids)
            ids->append(v.id);
    }
    return out;
}

Schnellerfassung::NummerErgebnis Schnellerfassung::artikelNummer(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return NummerErgebnis::Leer;
    std::vector<qint64> genau;
    for (const ArtikelVorschlag& v : artikelVorschlaege(session_->database(), t))
        if (v.nummer.trimmed().compare(t, Qt::CaseInsensitive) == 0)
            genau.push_back(v.id);
    if (genau.empty()) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, kTitel, 2);
        return NummerErgebnis::NichtGefunden;
    }
    if (genau.size() > 1)
        return NummerErgebnis::Mehrdeutig;
    return artNeu(genau.front()) ? NummerErgebnis::Uebernommen : NummerErgebnis::Fehlgeschlagen;
}

bool Schnellerfassung::artikelGewaehlt(qint64 artid, std::optional<qint64> bisher) {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return false;
    bool ok = true;
    if (artid > 0 && artid != bisher.value_or(c.value(n(D::adt_nartid2)).toInt())) {
        ok = artNeu(artid);
        if (!ok && bisher && c.value(n(D::adt_nartid2)).toInt() != *bisher)
            c.setValue(n(D::adt_nartid2), db::Value(*bisher));
    }
    if (ok) {
        staffelnAnwenden();
        stueckpreisAktualisieren();
    }
    return ok;
}

void Schnellerfassung::staffelnAnwenden() {
    db::Cursor& c = positionen();
    const qint64 artid = c.value(n(D::adt_nartid2)).toInt();
    if (artid <= 0)
        return;
    // The quick entry knows the first four tiers.
    Staffeln staffeln = artikelStaffeln(database(), artid);
    for (std::size_t i = 4; i < staffeln.size(); ++i)
        staffeln[i] = {};
    // A fresh mark each time: the discount typed stays below every tier.
    StaffelZustand zustand;
    zustand.marke = true;
    if (const std::optional<db::Decimal> rab = staffelrabatt(staffeln, wert(D::adt_nmenge), wert(D::adt_nrab), zustand))
        c.setValue(n(D::adt_nrab), db::Value::numeric(*rab, session_->tableMeta(n(D::kTable)).field(n(D::adt_nrab))->decimals));
}

void Schnellerfassung::kalkulationEntfernen(qint64 adtid) {
    if (adtid <= 0)
        return;
    db::Database& database = session_->database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nid, R::kTable, R::art_nadtid) +
                                    lebend(database),
                                {adtid});
    std::vector<qint64> artikel;
    while (q.next())
        artikel.push_back(q.value(0).toLongLong());
    for (const qint64 art : artikel) {
        session_->deleteWhere(n(F::masartikel::kTable), db::sqlText(u"{} = ?", F::masartikel::mar_nid), {art});
        session_->deleteWhere(n(F::stueckliste::kTable), db::sqlText(u"{} = ?", F::stueckliste::stu_nartid), {art});
        session_->deleteWhere(n(F::sollzeit::kTable), db::sqlText(u"{} = ?", F::sollzeit::sol_nartid), {art});
        session_->deleteWhere(n(R::kTable), db::sqlText(u"{} = ?", R::art_nid), {art});
    }
}

bool Schnellerfassung::artNeu(qint64 artid) {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof() || artid <= 0)
        return false;
    db::Database& database = session_->database();
    db::Decimal preis;
    try {
        preis = articles::dienst(vkPreisDienst(), "vkpreis")(*session_, artid, wert(D::adt_nmenge), naufid);
    } catch (const articles::DienstFehlt& e) {
        frame::basemsgbox(e.text(), frame::ButtonsOk | frame::IconExclamation, kTitel);
        return false;
    }
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, o.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, "
                    u"a.{}, a.{}, a.{} FROM {} a LEFT JOIN {} o ON o.{} = a.{} AND a.{} > 0 WHERE a.{} = ?",
                    R::art_nnr, R::art_cname, R::art_ckbez, R::art_neinid, R::art_nobfid, F::oberflaeche::obf_cbez, R::art_nbreit,
                    R::art_nhoch, R::art_ntief, R::art_ngew, R::art_ndu, R::art_ndick, R::art_nparam1, R::art_nparam2,
                    R::art_nparam3, R::art_nparam4, R::art_nparam5, R::art_nparam6, R::art_nvpe, R::kTable,
                    F::oberflaeche::kTable, F::oberflaeche::obf_nid, R::art_nobfid, R::art_nobfid, R::art_nid) +
            lebend(database, QStringLiteral("a.")),
        {artid});
    if (!q.next()) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, kTitel, 2);
        return false;
    }
    const auto setze = [&](const char* feld, const QVariant& v) {
        const db::FieldMeta* meta = session_->tableMeta(n(D::kTable)).field(n(feld));
        if (meta->type == db::FieldType::Numeric || meta->type == db::FieldType::Double || meta->type == db::FieldType::Currency)
            c.setValue(n(feld), db::Value::numeric(*db::Decimal::parse(v.toString().isEmpty() ? QStringLiteral("0") : v.toString()),
                                                   meta->decimals));
        else if (meta->type == db::FieldType::Integer)
            c.setValue(n(feld), db::Value(qint64(qRound64(v.toDouble()))));
        else
            c.setValue(n(feld), db::Value(v.toString()));
    };
    const bool kurzAlsLang = frame::gettestsetting(QStringLiteral("schnell_pos")).trimmed() == u"1";
    const QString kurz = q.value(2).toString().trimmed();
    const QString lang = kurzAlsLang || q.value(1).toString().trimmed().isEmpty() ? kurz : q.value(1).toString().trimmed();
    setze(D::adt_nartid, artid);
    setze(D::adt_nartid2, artid);
    setze(D::adt_neinid, q.value(3));
    c.setValue(n(D::adt_mpos), db::Value::memo(lang));
    c.setValue(n(D::adt_nvko),
               db::Value::numeric(preis, session_->tableMeta(n(D::kTable)).field(n(D::adt_nvko))->decimals));
    const char* const masse[] = {D::adt_nbreit,  D::adt_nhoch,   D::adt_ntief,   D::adt_ngew,    D::adt_ndu,
                                 D::adt_ndick,   D::adt_nparam1, D::adt_nparam2, D::adt_nparam3, D::adt_nparam4,
                                 D::adt_nparam5, D::adt_nparam6, D::adt_nvpe};
    for (int i = 0; i < 13; ++i)
        setze(masse[i], q.value(6 + i));
    setze(D::adt_cprodukt, lang.section(QLatin1Char('\n'), 0, 0).trimmed());
    setze(D::adt_cartnr, q.value(0).toString().trimmed());
    if (q.value(4).toLongLong() > 0 && !q.value(5).isNull())
        setze(D::adt_cbeschichtung, q.value(5).toString().trimmed());
    stueckpreisAktualisieren();
    const qint64 adtid = c.id();
    const int zeile = c.position();
    // The own calculation goes with the take-over, together with every buffered row.
    const bool ok = inEinerTransaktion(database, kSpeichertexte, [&] {
        kalkulationEntfernen(adtid);
        alleSchreiben(*session_, kSpeichertexte);
    });
    c.go(zeile);
    return ok;
}

void Schnellerfassung::langtextVerlassen() {
    db::Cursor& c = positionen();
    if (c.eof() || c.bof())
        return;
    const QString erste = c.value(n(D::adt_mpos)).toString().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (c.value(n(D::adt_cprodukt)).toString().trimmed() != erste)
        c.setValue(n(D::adt_cprodukt), db::Value(erste.left(80)));
}

bool Schnellerfassung::referenz(const QString& text) {
    db::Cursor& c = positionen();
    const QString t = text.trimmed();
    const int strich = t.lastIndexOf(QLatin1Char('/'));
    if (strich <= 0 || strich == t.size() - 1) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie die Lieferschein-Nr. als Belegnummer/Position ein, z. B. "
                                         "„LS-100/002“."),
                          frame::IconExclamation, kTitel);
        return false;
    }
    const QString beleg = t.left(strich).trimmed(), pos = t.mid(strich + 1).trimmed();
    db::Database& database = session_->database();
    const db::SqlCondition gleich = db::equalsFolded(database.engine(), n(A::auf_cfaufnr), beleg);
    QSqlQuery q = database.exec(db::sqlText(u"SELECT d.{}, d.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE ",
                                            D::adt_nid, D::adt_npos, A::auf_cfaufnr, D::kTable, A::kTable, A::auf_nid,
                                            D::adt_naufid) +
                                    gleich.sql + lebend(database, QStringLiteral("a.")) +
                                    lebend(database, QStringLiteral("d.")) + db::sqlText(u" ORDER BY d.{}", D::adt_nid),
                                gleich.params);
    while (q.next()) {
        if (!gleichePositionsnummer(pos, q.value(1).toString()))
            continue;
        c.setValue(n(D::adt_crnr), db::Value((q.value(2).toString().trimmed() + QLatin1Char('/') +
                                              q.value(1).toString().trimmed())
                                                 .left(20)));
        c.setValue(n(D::adt_nadtid3), db::Value(q.value(0).toLongLong()));
        return true;
    }
    frame::basemsgbox(QStringLiteral("Auftragsposition nicht gefunden"), frame::IconExclamation, kTitel);
    return false;
}

bool Schnellerfassung::ok() {
    db::Cursor& c = positionen();
    db::Database& database = session_->database();
    const bool fix = frame::gettestsetting(QStringLiteral("fixschnellpos")).trimmed() == u"1";
    const bool liefermengen = eine(belegArt, {kAuftrag, kLieferschein, kBeschichtungsLs, kRechnung});
    const bool preise = !fix && eine(belegArt, {kAngebot, kAuftrag, kRechnung, kLieferschein});
    // A changed row with a discount out of range is named and becomes current before any unit
    // price is worked out from it; nothing is written then.
    const int rabattFeld = c.fieldIndex(n(D::adt_nrab)), nummerFeld = c.fieldIndex(n(D::adt_npos));
    for (const int r : c.modifiedRows()) {
        if (!c.isVisible(r))
            continue;
        if (const std::optional<QString> fehler = rabattFehler(c.value(r, rabattFeld).toDecimal())) {
            c.go(r);
            frame::basemsgbox(QStringLiteral("Position %1: %2").arg(c.value(r, nummerFeld).toString().trimmed(), *fehler),
                              frame::IconExclamation, kTitel);
            return false;
        }
    }
    // Every row's unit price as the rule gives it, not only the current row's.
    const int zeile = c.position();
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.go(r))
            stueckpreisAktualisieren();
    c.go(zeile);
    std::vector<qint64> gezeigt;
    for (int r = 0; r < c.rowCount(); ++r)
        if (sichtbar(r))
            gezeigt.push_back(c.value(r, c.fieldIndex(n(D::adt_nid))).toInt());
    // The related positions' locks are claimed before the transaction.
    VerwandteSperren sperren;
    std::vector<VerwandtePosition> verwandte;
    if (preise)
        for (const qint64 adtid : gezeigt)
            for (VerwandtePosition& v : verwandtePositionen(*session_, naufid, adtid))
                if (eine(v.art, {kAuftrag, kLieferschein})) {
                    if (!v.belegGeschlossen)
                        sperren.nehmen(v.id, benutzer(*session_));
                    verwandte.push_back(std::move(v));
                }
    // A missing routine is named before anything is written.
    if ((liefermengen || fix) && !positionDienste().posPruefen) {
        frame::basemsgbox(articles::DienstFehlt(QStringLiteral("pos_pruefen")).text(), frame::ButtonsOk | frame::IconExclamation,
                          kTitel);
        return false;
    }
    std::vector<std::pair<qint64, db::Decimal>> grundpreise;
    for (const int r : c.modifiedRows())
        if (c.isVisible(r))
            grundpreise.emplace_back(c.value(r, c.fieldIndex(n(D::adt_nid))).toInt(),
                                     c.value(r, c.fieldIndex(n(D::adt_nvko))).toDecimal());
    QStringList uebersprungen;
    Statuszeile status;
    status.zeige(QStringLiteral("Auftragswert aktualisieren"));
    const bool ok = inEinerTransaktion(database, kSpeichertexte, [&] {
        alleSchreiben(*session_, kSpeichertexte);
        // A changed position's own calculation article carries its base price.
        for (const auto& [adtid, vko] : grundpreise)
            session_->updateWhere(n(R::kTable), {{n(R::art_nvk), vko.toString()}}, db::sqlText(u"{} = ?", R::art_nadtid),
                                  {adtid});
        if (fix) {
            // Once for the whole document, whatever its kind; no prices are passed on.
            positionDienste().posPruefen(*session_, naufid, 0, belegArt, false);
            auftragswert(*session_, naufid, true);
            return;
        }
        auftragswert(*session_, naufid, true);
        if (liefermengen) {
            status.zeige(QStringLiteral("Liefermengen aktualisieren"));
            for (const qint64 adtid : gezeigt)
                positionDienste().posPruefen(*session_, naufid, adtid, belegArt, true);
        }
        if (!preise)
            return;
        status.zeige(QStringLiteral("verwandte Positionen werden aktualisiert"));
        std::set<qint64> belege, gesehen;
        for (const VerwandtePosition& v : verwandte) {
            if (!gesehen.insert(v.id).second || v.fixpreis)
                continue;
            if (v.belegGeschlossen || !sperren.frei(v.id)) {
                uebersprungen << (v.belegGeschlossen ? v.geschlossenVermerk() : v.belegtVermerk());
                continue;
            }
            // The source's prices as just stored (the ones read for the locks may predate OK).
            QVariantMap werte;
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", D::adt_nvk, D::adt_nrab,
                                                    D::adt_ntz, D::adt_nvko, D::kTable, D::adt_nid),
                                        {v.quelle});
            if (!q.next())
                continue;
            const char* const felder[] = {D::adt_nvk, D::adt_nrab, D::adt_ntz, D::adt_nvko};
            for (int i = 0; i < 4; ++i)
                werte.insert(n(felder[i]), q.value(i));
            session_->updateWhere(n(D::kTable), werte, db::sqlText(u"{} = ?", D::adt_nid), {v.id});
            if (!v.belegFestpreis)
                belege.insert(v.beleg);
        }
        for (const qint64 beleg : belege)
            auftragswert(*session_, beleg, true);
    });
    if (ok)
        verwandteNichtAngepasstMelden(uebersprungen);
    return ok;
}

void Schnellerfassung::abbrechen() { session_->revertAll(); }

}  // namespace mivo::sales
