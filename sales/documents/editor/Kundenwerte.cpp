/*
 * Fills a document's header from its customer and collects the important notes. `neueAdresse` runs
 * the steps in the order they depend on each other: the VAT rate before the revenue account, and
 * the payment term with the language before the text blocks. Every step writes into the header
 * buffer through `setze`, and none commits it. Four of the steps are also entered as services in
 * `BelegformDienste`, so other code can call them singly.
 */
#include "sales/documents/editor/Kundenwerte.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Lieferanschrift.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "sales/receivables/Skonto.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace An = F::anschrift;
namespace N = F::notizen;
namespace T = F::texte;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Only a differing value is written, so a step that finds everything in place leaves the
// buffer as it was.
void setze(db::Cursor& c, const char* feld, const db::Value& wert) {
    if (!(c.value(n(feld)) == wert))
        c.setValue(n(feld), wert);
}

// The customer's values the header takes over.
struct Kunde {
    // False for id 0 and for an address that is deleted or unknown. The single values then keep
    // their defaults, while `vorgaben` is filled all the same.
    bool gefunden = false;
    QString kdnr;
    int ustArt = 0;
    qint64 skoid = 0;
    qint64 sprid = 0;
    bool gesperrt = false;
    QString sperrgrund;
    std::vector<std::pair<const char*, db::Value>> vorgaben;  // header field <- customer value
};

// Header field, the customer field it follows (`skonto` step 5), and whether it is an amount.
struct Vorgabe {
    const char* kopf;
    const char* kunde;
    // Chooses the conversion in `vorgabeWert`: amounts are read as stored decimals, everything
    // else as whole ids.
    bool betrag;
};
// The table drives both the SELECT in `kundeLesen` and the writing in `skontoSetzen`, so a pair
// added here is read and taken over without further change. The values are fetched by column name,
// so the order of the pairs has no meaning.
constexpr Vorgabe kVorgaben[] = {
    {A::auf_npgpid, Ad::adr_npgpid, false},   {A::auf_nvtrid1, Ad::adr_nvtrid1, false}, {A::auf_nvtrid2, Ad::adr_nvtrid2, false},
    {A::auf_nvtrid3, Ad::adr_nvtrid3, false}, {A::auf_nvtrid4, Ad::adr_nvtrid4, false}, {A::auf_nvtrid5, Ad::adr_nvtrid5, false},
    {A::auf_nprv1, Ad::adr_nprv1, true},      {A::auf_nprv2, Ad::adr_nprv2, true},      {A::auf_nprv3, Ad::adr_nprv3, true},
    {A::auf_nprv4, Ad::adr_nprv4, true},      {A::auf_nprv5, Ad::adr_nprv5, true},      {A::auf_nvsdid, Ad::adr_nvsdid, false},
    {A::auf_nlbdid, Ad::adr_nlbdid, false},   {A::auf_nrab, Ad::adr_nrab, true},        {A::auf_nrab2, Ad::adr_nrab2, true},
};

db::Value vorgabeWert(const Vorgabe& v, const QVariant& gelesen) {
    if (v.betrag)
        return db::Value(db::storedDecimal(gelesen));
    return db::Value(gelesen.toLongLong());
}

Kunde kundeLesen(db::DataSession& s, qint64 id) {
    Kunde k;
    db::Database& db = s.database();
    QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}", Ad::adr_ckdnr, Ad::adr_numsart, Ad::adr_nskoid1, Ad::adr_nsprid,
                              Ad::adr_lsperre, Ad::adr_msperre);
    for (const Vorgabe& v : kVorgaben)
        sql += db::sqlText(u", {}", v.kunde);
    QSqlQuery q = db.exec(sql + db::sqlText(u" FROM {} WHERE {} = ? AND ", Ad::kTable, Ad::adr_nid) + db::liveRows(db), {id});
    // The list is filled without a customer too, so that `skontoSetzen` overwrites the former
    // customer's defaults with empty ones instead of leaving them in the header.
    if (id <= 0 || !q.next()) {
        // No customer: the commercial defaults are empty.
        for (const Vorgabe& v : kVorgaben)
            k.vorgaben.emplace_back(v.kopf, vorgabeWert(v, QVariant()));
        return k;
    }
    k.gefunden = true;
    const db::Row row(q);
    k.kdnr = row.text(Ad::adr_ckdnr).trimmed();
    k.ustArt = row.value(Ad::adr_numsart).toInt();
    k.skoid = row.id(Ad::adr_nskoid1);
    k.sprid = row.id(Ad::adr_nsprid);
    k.gesperrt = db::storedBool(row.value(Ad::adr_lsperre));
    k.sperrgrund = row.text(Ad::adr_msperre);
    for (const Vorgabe& v : kVorgaben)
        k.vorgaben.emplace_back(v.kopf, vorgabeWert(v, row.value(v.kunde)));
    return k;
}

// A payment term's tiers; all zero when there is none.
struct Zahlungsziel {
    db::Decimal sko1, sko2;
    qint64 tag1 = 0, tag2 = 0, netto = 0;
};

// A term that is deleted or unknown gives the same zeros as no term, so the tiers of an earlier
// term do not survive in the header.
Zahlungsziel zielLesen(db::Database& db, qint64 skoid) {
    namespace K = F::skonto;
    Zahlungsziel z;
    if (skoid == 0)
        return z;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", K::sko_nsko1, K::sko_ntag1,
                                      K::sko_nsko2, K::sko_ntag2, K::sko_ntag, K::kTable, K::sko_nid) +
                              db::liveRows(db),
                          {skoid});
    if (!q.next())
        return z;
    const db::Row row(q);
    z.sko1 = db::storedDecimal(row.value(K::sko_nsko1));
    z.tag1 = row.id(K::sko_ntag1);
    z.sko2 = db::storedDecimal(row.value(K::sko_nsko2));
    z.tag2 = row.id(K::sko_ntag2);
    z.netto = row.id(K::sko_ntag);
    return z;
}

// The kind held by the document object wins; the header field is asked only while that is 0.
int belegKind(SalesDocument& doc) {
    return doc.nstatus != 0 ? doc.nstatus : int(doc.auftrag().value(n(A::auf_nstatus)).toInt());
}

// The stored block of an address by kind; nullopt when the address has no such row.
std::optional<QString> gespeicherterBlock(db::Database& db, qint64 adresse, int art) {
    // With several rows of one kind the lowest id wins. A stored but empty block is returned as an
    // empty text, not as nullopt, and `anschrift` treats the two differently.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", An::ans_mans, An::kTable, An::ans_nadrid,
                                      An::ans_nstans) +
                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", An::ans_nid),
                          {adresse, art});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

}  // namespace

// Gives the column that marks a text block as meant for this kind of document. On a null result
// `texte` empties the blocks.
const char* textFlagge(int kind) {
    switch (kind) {
    case belegart::kAngebot: return T::txt_lang;
    case belegart::kAuftrag: return T::txt_lauf;
    case belegart::kLieferschein: return T::txt_llie;
    case belegart::kRechnung: return T::txt_lreg;
    case belegart::kGutschrift: return T::txt_lgut;
    default: return nullptr;  // an inquiry or a special kind: no text block qualifies
    }
}

// Unlike `textFlagge`, an inquiry shares the quotation's column here. A null result does not
// exclude notes: `wichtigeHinweise` then leaves the condition out, and notes for every kind
// qualify.
const char* notizFlagge(int kind) {
    switch (kind) {
    case belegart::kAnfrage:
    case belegart::kAngebot: return N::not_lang;
    case belegart::kAuftrag: return N::not_lauf;
    case belegart::kLieferschein: return N::not_lls;
    case belegart::kRechnung: return N::not_lreg;
    case belegart::kGutschrift: return N::not_lgut;
    default: return nullptr;
    }
}

// Writes only the text, not the tiers or the link. Without a given term and without one in the
// header it returns false and leaves the existing text alone.
bool zahlungsbedingungen(SalesDocument& doc, qint64 skoid) {
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = skoid != 0 ? skoid : beleg.value(n(A::auf_nskonid)).toInt();
    if (id == 0)
        return false;
    // The language of the document comes first, then the customer's. If both are 0, 0 is passed
    // on.
    qint64 sprache = beleg.value(n(A::auf_nsprid)).toInt();
    if (sprache == 0)
        sprache = kundeLesen(doc.session(), beleg.value(n(A::auf_nadrid)).toInt()).sprid;
    setze(beleg, A::auf_mzahltxt, skonto::zahlungstext(doc.database(), id, sprache));
    return true;
}

// Examples: given 0 with 7 in the header, the term is 7. Given 5 with 7 in the header, the first
// write is skipped, text and tiers come from 5, and the last line moves the link to 5. With 0 on
// both sides the tiers become zero, but the text stays as it was.
void skontoSetzen(SalesDocument& doc, qint64 skoid, qint64 sprid) {
    db::Cursor& beleg = doc.auftrag();
    const Kunde kunde = kundeLesen(doc.session(), beleg.value(n(A::auf_nadrid)).toInt());
    if (beleg.value(n(A::auf_nskonid)).toInt() == 0)
        setze(beleg, A::auf_nskonid, skoid);
    // The language is set before the text, so the text is that of the language the document gets.
    const qint64 sprache = sprid != 0 ? sprid : kunde.sprid != 0 ? kunde.sprid : 1;
    // The order is the given language, the customer's, then 1. A language the document already had
    // is replaced.
    setze(beleg, A::auf_nsprid, sprache);
    // The term the text was taken from (the given one, else the document's) is the one the
    // tiers and the link follow, so the link never points elsewhere than the tiers.
    const qint64 term = skoid != 0 ? skoid : qint64(beleg.value(n(A::auf_nskonid)).toInt());
    zahlungsbedingungen(doc, term);
    const Zahlungsziel z = zielLesen(doc.database(), term);
    setze(beleg, A::auf_nsko, z.sko1);
    setze(beleg, A::auf_nsktag, z.tag1);
    setze(beleg, A::auf_nsko2, z.sko2);
    setze(beleg, A::auf_nsktag2, z.tag2);
    setze(beleg, A::auf_nnetto, z.netto);
    for (const auto& [feld, wert] : kunde.vorgaben)
        setze(beleg, feld, wert);
    // Needed when a given term differs from the one in the header, because the first write fills
    // only an empty link.
    setze(beleg, A::auf_nskonid, term);
}

// Reads the VAT key and `auf_nrgtyp` from the header, so both must be set before the call. An
// account of 0 means that none was found; the header then keeps the one it has.
bool erloeskontoSetzen(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const qint64 konto =
        erloeskontoErmitteln(doc.database(), beleg.value(n(A::auf_nust)).toInt(), int(beleg.value(n(A::auf_nrgtyp)).toInt()), 0);
    if (konto == 0)
        return false;
    setze(beleg, A::auf_nkonid, konto);
    return true;
}

void anschrift(SalesDocument& doc, bool ansprech) {
    db::Cursor& beleg = doc.auftrag();
    // The contact is used only on request and only if one is linked; otherwise the address is the
    // customer's.
    const qint64 kontakt = ansprech ? qint64(beleg.value(n(A::auf_nadrid3)).toInt()) : 0;
    const qint64 adresse = kontakt != 0 ? kontakt : qint64(beleg.value(n(A::auf_nadrid)).toInt());
    QString postblock;
    if (adresse > 0) {
        // Kind 0 is the postal block, on which the kinds 1 and 2 below fall back.
        if (const auto b = gespeicherterBlock(doc.database(), adresse, 0)) {
            postblock = *b;
        } else {
            // An address without a stored block gets the one its fields make.
            QString anrede;
            masters::postanschrift(doc.session(), postblock, anrede, adresse);
        }
    }
    // The invoice address feeds the customer block and the delivery address the delivery block
    // where the address has them; otherwise both take the postal block.
    const auto block = [&](int art) {
        if (adresse <= 0)
            return QString();
        const auto b = gespeicherterBlock(doc.database(), adresse, art);
        // A stored block of blanks counts as absent. An address with stored kinds 0 and 2 gives
        // `auf_mrans` the postal block and `auf_mans` its own. Without an address both fields are
        // emptied.
        return b && !b->trimmed().isEmpty() ? *b : postblock;
    };
    setze(beleg, A::auf_mrans, block(1));
    setze(beleg, A::auf_mans, block(2));
}

void texte(SalesDocument& doc) {
    // Pairs the number of a text kind with the header field that receives it.
    static constexpr std::pair<int, const char*> kBloecke[] = {
        {1, A::auf_mvort},    {2, A::auf_mendt},     {8, A::auf_mpreist},  {10, A::auf_mpreisb}, {11, A::auf_mgrusst},
        {12, A::auf_mglobal}, {13, A::auf_mbautxt}, {14, A::auf_msonst1}, {15, A::auf_msonst2},
    };
    db::Cursor& beleg = doc.auftrag();
    const char* flagge = textFlagge(belegKind(doc));
    if (!flagge) {
        for (const auto& [art, feld] : kBloecke)
            setze(beleg, feld, QString());
        return;
    }
    const auto& gettext = belegformDienste().gettext;
    // Without the text service the texts already in the header stay. The name is noted once,
    // however often this step runs.
    if (!gettext) {
        if (!doc.nichtVerfuegbar.contains(QStringLiteral("Textbausteine")))
            doc.nichtVerfuegbar << QStringLiteral("Textbausteine");
        return;
    }
    // The language is read from the header, so this step has to follow `skontoSetzen`.
    const qint64 sprache = beleg.value(n(A::auf_nsprid)).toInt();
    const int rgtyp = int(beleg.value(n(A::auf_nrgtyp)).toInt());
    for (const auto& [art, feld] : kBloecke)
        setze(beleg, feld, gettext(art, n(flagge), sprache, rgtyp, 0));
}

// Expects the new customer to be in `auf_nadrid` already. Customer 0 is allowed and clears what
// depended on the former one.
void neueAdresse(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = beleg.id();
    const qint64 kundeId = beleg.value(n(A::auf_nadrid)).toInt();
    const Kunde kunde = kundeLesen(doc.session(), kundeId);
    frame::AppContext& ctx = frame::appContext();

    // The form's address table holds the customer and its contacts.
    if (db::Cursor* adressen = doc.findCursor(SalesDocument::kAdresse); adressen && !adressen->hasPendingChanges()) {
        // Without a customer the second parameter is -1 and not 0, so it cannot match links that
        // are stored as 0.
        adressen->requery(QVariantList{kundeId, kundeId > 0 ? kundeId : qint64(-1)});
        adressen->locateById(kundeId);
    }
    // The VAT rate of the customer's VAT kind, and its revenue account.
    UstSuche suche;
    // A missing customer or one without a VAT kind is treated as kind 1.
    suche.ustArt = kunde.gefunden && kunde.ustArt > 0 ? kunde.ustArt : 1;
    suche.werk = ctx.nav.akt_nwerid;
    suche.ordnerText = ctx.nav.akt_ckategorie;
    suche.heute = QDate::currentDate();
    const UstWahl ust = ustSatzWaehlen(doc.database(), suche);
    // If no rate is found, the VAT key in the header stays, and the revenue account is determined
    // from that key.
    if (ust.ustId != 0)
        setze(beleg, A::auf_nust, ust.ustId);
    erloeskontoSetzen(doc);
    if (db::Cursor* u = doc.findCursor(SalesDocument::kUmsatzsteuer))
        u->locateById(beleg.value(n(A::auf_nust)).toInt());
    // The former customer's contacts do not belong to the new one.
    setze(beleg, A::auf_cansprech, QString());
    // Text and link are cleared in pairs. A link left behind would let `anschrift(doc, true)` take
    // the address of the former customer's contact.
    setze(beleg, A::auf_nadrid3, qint64(0));
    setze(beleg, A::auf_cansprech2, QString());
    setze(beleg, A::auf_nadrid4, qint64(0));
    // Payment term, commercial defaults and language as a new document gets them.
    setze(beleg, A::auf_nskonid, qint64(0));
    // The link was emptied just before, since `skontoSetzen` falls back on the header's term. With
    // 7 from the former customer and 0 from the new one, 7 would otherwise remain in force.
    skontoSetzen(doc, kunde.skoid);
    // `zahlungsbedingungen` leaves the text alone when there is no term, so the former customer's
    // text is removed here.
    if (kunde.skoid == 0)
        setze(beleg, A::auf_mzahltxt, QString());
    anschrift(doc);
    texte(doc);
    lieferadressenLesen(doc);
    // `belegNummer` in Kopfnummer.cpp passes this customer number on when a number is drawn or
    // given back.
    doc.stand.kdnr = kunde.kdnr;
    // Returns the buffer to the row it stood on at the start, in case one of the steps moved it.
    beleg.locateById(id);
    // The lock is only reported, after all values are in place; it does not undo the change of
    // customer.
    if (kunde.gesperrt)
        frame::basemsgbox(QStringLiteral("Kunde ist gesperrt\n") + kunde.sperrgrund, frame::IconExclamation, QStringLiteral("Sperre"));
}

Hinweise wichtigeHinweise(SalesDocument& doc) {
    db::Database& db = doc.database();
    db::Cursor& beleg = doc.auftrag();
    const char* flagge = notizFlagge(belegKind(doc));
    // The placeholders here follow those of the `wo` part, and the one for the kind exists only if
    // there is a flag. `lesen` appends its values in exactly this order.
    const QString bedingung = db::sqlText(u" AND {} = ? AND ", N::not_wichtig) + db::liveRows(db) +
                              (flagge ? db::sqlText(u" AND {} = ?", flagge) : QString());
    const QString spalten = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", N::not_datum, N::not_cuserkz, N::not_text, N::kTable);
    const QString ordnung = db::sqlText(u" ORDER BY {}", N::not_nid);
    Hinweise h;
    const auto lesen = [&](const QString& wo, QVariantList params) {
        params << true;
        if (flagge)
            params << true;
        QSqlQuery q = db.exec(spalten + wo + bedingung + ordnung, params);
        while (q.next())
            masters::hinweisAnhaengen(h, q);
    };
    const qint64 kunde = beleg.value(n(A::auf_nadrid)).toInt();
    // Only customer notes that belong to no document are read here. Those with a document come
    // through the loop below, so a note that has both does not appear twice.
    if (kunde != 0)
        lesen(db::sqlText(u"({} = ? OR {} = ?) AND {} = 0", N::not_nadrid, N::not_nadrid2, N::not_naufid), {kunde, kunde});
    // An id of 0 means the form has no stored document, so there is no family to search. Otherwise
    // the notes of every member found by `suche_auftraege` follow the customer's, each group in
    // the order of the note ids.
    if (doc.stand.nid != 0)
        for (const qint64 mitglied : suche_auftraege(db, doc.stand.nid))
            lesen(db::sqlText(u"{} = ?", N::not_naufid), {mitglied});
    return h;
}

// The entries fix the optional arguments: the payment step gets no language and so takes the
// customer's or 1, and the address step uses the customer and not the contact. `gettext`, which
// `texte` needs, is not entered here.
void kundenwerteEintragen(BelegformDienste& dienste) {
    dienste.skonto = [](SalesDocument& doc, qint64 skoid) { skontoSetzen(doc, skoid); };
    dienste.anschrift = [](SalesDocument& doc) { anschrift(doc); };
    dienste.texte = [](SalesDocument& doc) { texte(doc); };
    dienste.neueAdresse = [](SalesDocument& doc) { neueAdresse(doc); };
}

}  // namespace mivo::sales
