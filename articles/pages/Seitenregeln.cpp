/*
 * Holds the rules and buffered row edits behind several article pages, from open dimensions and
 * weight adoption to revenue accounts, accessories and the sales price. The functions keep no
 * state: they work on cursors handed in or named by alias, and read further data through
 * short-lived select cursors that they close again. Those that make rows append one and then fill
 * it by field name, which relies on the new row being current. The code here commits no buffer
 * itself, so saving is up to the caller. The parameter rows sorted here have the order merkmalbaum
 * takes as input.
 */
#include "articles/pages/Seitenregeln.h"

#include "articles/KalkDienste.h"
#include "articles/MaterialForm.h"
#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <algorithm>

namespace mivo::articles::pages {

namespace A = mivo::fields::artikel;
namespace M = mivo::fields::merkmale;
namespace stu = mivo::fields::stueckliste;
namespace aek = mivo::fields::artikelerloeskonten;
namespace ums = mivo::fields::umsatzsteuer;
namespace bua = mivo::fields::bundesland_artikel;
namespace zub = mivo::fields::zubehoerartikel;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

FreieMasse freieMasse(const MaterialForm* form) {
    if (!form)
        return {};
    return {form->lbreit, form->ltief, form->ldu, form->ldu2};
}

Gewichtsregel gewichtsregel(const db::Decimal& ngew, int ngewart, const db::Decimal& wer, bool gefragt) {
    // Equal weights alone do not settle it: ngewart must be 4 as well, otherwise the cases below
    // decide.
    if (ngew == wer && ngewart == 4)
        return Gewichtsregel::Nichts;
    // Tested before the zero weight, so once the user was asked, even an article without weight
    // keeps it. If not asked yet, and with a grade weight of 2.7, an article weight of 0 is
    // replaced at once and one of 3.1 leads to the question.
    if (gefragt)
        return Gewichtsregel::Nichts;
    if (ngew.isZero())
        return Gewichtsregel::Uebernehmen;
    return Gewichtsregel::Fragen;
}

qint64 ersterArtikelordner(db::Database& database, qint64 artikel) {
    namespace Z = mivo::fields::katzuordnung;
    // The text is filled in two steps: sqlText replaces the braces, then arg puts the database's
    // own spelling of false in place of %1. Ordering by akt_nid makes the lowest id the first, and
    // without a match the empty result converts to 0.
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 2 AND \"row_deleted\" = %1 ORDER BY {}", Z::akt_nkatid, Z::kTable,
                            Z::akt_nzuord, Z::akt_nstatus, Z::akt_nid)
                    .arg(database.falseLiteral()),
                {artikel})
        .toLongLong();
}

std::optional<qint64> basismaterialErsteZeile(db::DataSession& session, qint64 artikel) {
    db::Cursor& c = session.select(QStringLiteral("curBasismat"),
                                   db::sqlText(u"SELECT {} FROM {} WHERE {} = ? ORDER BY {}, {}", stu::stu_nuartid,
                                               stu::kTable, stu::stu_nartid, stu::stu_nsort, stu::stu_nid),
                                   {artikel});
    std::optional<qint64> r;
    if (c.first())
        r = c.value(n(stu::stu_nuartid)).toInt();
    // The component id is copied out before this, since c belongs to the cursor being closed.
    session.close(QStringLiteral("curBasismat"));
    return r;
}

std::vector<MerkmalZeile> merkmaleLesen(const db::Cursor& c) {
    struct Z {
        MerkmalZeile z;
        qint64 sort;
        int row;
    };
    std::vector<Z> alle;
    const int fNid = c.fieldIndex(n(M::mer_nid)), fNr = c.fieldIndex(n(M::mer_nnr)), fBez = c.fieldIndex(n(M::mer_cbez)),
              fPar = c.fieldIndex(n(M::mer_nparent)), fArt = c.fieldIndex(n(M::mer_nart)),
              fSort = c.fieldIndex(n(M::mer_nsort));
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r))
            continue;
        MerkmalZeile z;
        z.id = c.value(r, fNid).toInt();
        z.nr = int(c.value(r, fNr).toInt());
        z.bez = c.value(r, fBez).toString();
        z.parent = c.value(r, fPar).toInt();
        z.art = int(c.value(r, fArt).toInt());
        alle.push_back({z, c.value(r, fSort).toInt(), r});
    }
    // Rows of parent 0 come ahead of those with a positive parent, siblings go by sort number, and
    // equal sort numbers keep their buffer order because the sort is stable. Example as (parent,
    // sort): (5, 1), (0, 2), (0, 1) becomes (0, 1), (0, 2), (5, 1).
    std::stable_sort(alle.begin(), alle.end(), [](const Z& a, const Z& b) {
        if (a.z.parent != b.z.parent)
            return a.z.parent < b.z.parent;
        return a.sort < b.sort;
    });
    std::vector<MerkmalZeile> r;
    for (const Z& z : alle)
        r.push_back(z.z);
    return r;
}

qint64 merkmalAnlegen(db::Cursor& c, qint64 artikel, int nr, qint64 parent, int art) {
    const qint64 id = c.appendWithDefaults();
    c.setValue(n(M::mer_nartid), artikel);
    c.setValue(n(M::mer_nnr), nr);
    c.setValue(n(M::mer_nparent), parent);
    c.setValue(n(M::mer_nart), art);
    return id;
}

qint64 merkmalKopieren(db::Cursor& c, qint64 artikel, int nr) {
    if (c.eof() || c.bof())
        return 0;
    // The values are gathered before the append, which changes the current row that c.value reads.
    std::vector<std::pair<QString, db::Value>> werte;
    // mer_nid and pk are skipped so the copy keeps what the append gave it.
    for (const db::FieldMeta& f : c.fields())
        if (f.name != n(M::mer_nid) && f.name != u"pk")
            werte.emplace_back(f.name, c.value(f.name));
    const qint64 id = c.appendWithDefaults();
    for (const auto& [feld, wert] : werte)
        c.setValue(feld, wert);
    // Number and article are set after the loop, which would otherwise overwrite them with those
    // of the source row.
    c.setValue(n(M::mer_nnr), nr);
    c.setValue(n(M::mer_nartid), artikel);
    return id;
}

int erloeskontenAnlegen(db::DataSession& session, const QString& alias, qint64 artikel) {
    db::Cursor* konten = session.cursor(alias);
    if (!konten)
        return 0;
    // Only visible rows count, so a rate whose row was deleted in the buffer is treated as missing
    // and gets a new one.
    QSet<qint64> da;
    const int fArt = konten->fieldIndex(n(aek::aek_nartid)), fUms = konten->fieldIndex(n(aek::aek_numsid));
    for (int r = 0; r < konten->rowCount(); ++r)
        if (konten->isVisible(r) && konten->value(r, fArt).toInt() == artikel)
            da.insert(konten->value(r, fUms).toInt());
    db::Cursor& saetze = session.select(QStringLiteral("curUmsatzsteuer"),
                                        db::sqlText(u"SELECT {} FROM {} ORDER BY {}", ums::ums_nid, ums::kTable, ums::ums_nid));
    // Missing rates are collected first and appended after the select cursor is closed. With rates
    // 1, 2 and 3 and an existing row for 2, rows for 1 and 3 are added and 2 is returned; a second
    // call then adds none.
    std::vector<qint64> fehlend;
    for (bool ok = saetze.first(); ok; ok = saetze.next())
        if (const qint64 id = saetze.value(n(ums::ums_nid)).toInt(); !da.contains(id))
            fehlend.push_back(id);
    session.close(QStringLiteral("curUmsatzsteuer"));
    for (qint64 ums : fehlend) {
        konten->appendWithDefaults();
        konten->setValue(n(aek::aek_nartid), artikel);
        konten->setValue(n(aek::aek_numsid), ums);
    }
    return int(fehlend.size());
}

void bundeslandSetzen(db::Cursor& links, qint64 artikel, qint64 bundesland, bool gueltig) {
    // A match becomes the current row, which markDeleted below relies on. When the link already
    // agrees with the tick neither branch runs, so repeating a call makes no second link.
    const bool da = links.locate([&](const db::Cursor& c) {
        return c.value(n(bua::bua_nartid)).toInt() == artikel && c.value(n(bua::bua_nbunid)).toInt() == bundesland;
    });
    if (gueltig && !da) {
        links.appendWithDefaults();
        links.setValue(n(bua::bua_nartid), artikel);
        links.setValue(n(bua::bua_nbunid), bundesland);
    } else if (!gueltig && da) {
        links.markDeleted();
    }
}

std::vector<ZubehoerZeile> zubehoerListe(db::DataSession& session, const db::Cursor& links, qint64 artikel, bool umgekehrt) {
    const int fId = links.fieldIndex(n(zub::zub_nid)), fHaupt = links.fieldIndex(n(zub::zub_nartid)),
              fZub = links.fieldIndex(n(zub::zub_nartid2));
    std::vector<ZubehoerZeile> r;
    // Runs parallel to r: entry i is the article to look up for link i, so both must be filled
    // together.
    std::vector<qint64> artikelIds;
    for (int row = 0; row < links.rowCount(); ++row) {
        if (!links.isVisible(row))
            continue;
        const qint64 haupt = links.value(row, fHaupt).toInt(), zubehoer = links.value(row, fZub).toInt();
        // Example: for a link from article 10 to accessory 20, the normal list of 10 looks up 20,
        // and the reversed list of 20 looks up 10.
        if ((umgekehrt ? zubehoer : haupt) != artikel)
            continue;
        r.push_back({links.value(row, fId).toInt(), {}, {}});
        artikelIds.push_back(umgekehrt ? haupt : zubehoer);
    }
    for (std::size_t i = 0; i < r.size(); ++i) {
        // A link without a chosen article stays in the result, with its link id and empty texts.
        if (artikelIds[i] == 0)
            continue;
        db::Cursor& a = session.select(QStringLiteral("curZubArtikel"),
                                       db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::art_nnr, A::art_ckbez,
                                                   A::kTable, A::art_nid),
                                       {artikelIds[i]});
        if (a.first()) {
            r[i].nr = a.value(n(A::art_nnr)).toString().trimmed();
            r[i].bez = a.value(n(A::art_ckbez)).toString().trimmed();
        }
        session.close(QStringLiteral("curZubArtikel"));
    }
    return r;
}

bool vkPreis(db::DataSession& session, db::Cursor& art) {
    using namespace rechnen;
    if (art.eof() || art.bof())
        return false;
    Decimal preis;
    if (art.value(n(A::art_lvk2)).toBool()) {
        // A price unit of 0 would make the price 0, so it counts as 1. Example: purchase price
        // 12.50, unit 0 and art_nkalk 20 give 12.50 × 1 × 120 / 100 = 15.00.
        Decimal vpe = art.value(n(A::art_nvpe)).toDecimal();
        if (vpe.isZero())
            vpe = Decimal(1);
        preis = runden(div(mul(mul(art.value(n(A::art_nek)).toDecimal(), vpe),
                               add(Decimal(100), art.value(n(A::art_nkalk)).toDecimal())),
                           Decimal(100)),
                       2);
    } else {
        // The costing is a service that may not be set; then the lack is reported and the old
        // price stays.
        const auto& kalkulieren = kalkDienste().kalkulieren;
        if (!kalkulieren) {
            frame::nichtVerfuegbarImStatus("kalkulieren", QStringLiteral("Formelpreis nicht berechnet: kalkulieren nicht verfügbar"));
            return false;
        }
        KalkulierenAufruf a;
        a.artnid = art.id();
        a.masse.breit = art.value(n(A::art_nbreit)).toDecimal();
        a.masse.hoch = art.value(n(A::art_nhoch)).toDecimal();
        a.masse.tief = art.value(n(A::art_ntief)).toDecimal();
        const char* p[] = {A::art_nparam1, A::art_nparam2, A::art_nparam3, A::art_nparam4, A::art_nparam5, A::art_nparam6};
        for (int i = 0; i < 6; ++i)
            a.masse.param[std::size_t(i)] = art.value(n(p[i])).toDecimal();
        const Decimal menge = art.value(n(A::art_nmenge)).toDecimal();
        // A quantity of 0 is costed as a batch of 1.
        a.menge = menge.isZero() ? Decimal(1) : menge;
        preis = kalkulieren(session, a);
    }
    // Compared before the settings and the question, so an unchanged price does not prompt the
    // user.
    if (preis == art.value(n(A::art_nvk)).toDecimal())
        return false;
    // This setting outranks the rules below: a value other than "0" keeps the old price even when
    // art_lvk or art_lvk2 is set.
    if (frame::getglobsetting(QStringLiteral("vkNiemalsAutomatisch"), QStringLiteral("0")).trimmed() != u"0")
        return false;
    // Either article flag, or this setting at "1", takes the price without asking; otherwise any
    // answer but Yes leaves it as it was.
    const bool ohneFrage = art.value(n(A::art_lvk)).toBool() || art.value(n(A::art_lvk2)).toBool() ||
                           frame::getglobsetting(QStringLiteral("Abfrage VK-Preis übernehmen"), QStringLiteral("0")).trimmed() == u"1";
    if (!ohneFrage &&
        frame::basemsgbox(QStringLiteral("Möchten Sie den neu kalkulierten Preis als VK-Preis übernehemen?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    art.setValue(n(A::art_nvk), preis);
    return true;
}

}  // namespace mivo::articles::pages
