// The additions under a new profile line: its cut data, its sub-profiles and its coatings.
#include "exchange/cad/LogikalLauf.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::exchange::cad {

namespace A = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace SL = mivo::fields::stueckliste_logikal;

namespace {

// Field and table names come as Latin-1 literals from the schema, while the row maps need QString
// keys.
QString n(const char* name) { return QString::fromLatin1(name); }

constexpr int kProdukt = 1;
constexpr int kBreiteText = 50;  // `stu_cartbez`

// The type text counts as coated when it begins with "coated" after trimming, in upper or lower
// case: " Coated matt" passes, "uncoated" does not.
bool beschichtet(const QString& typ) { return typ.trimmed().startsWith(QLatin1String("coated"), Qt::CaseInsensitive); }

}  // namespace

// Writes one side row for the line `stuid`. A shell number other than 0 wins over the profile, so
// a sub-profile's row carries its shell and no cut data. With shell 0 and a null `p` the row holds
// nothing but the line's id.
void LogikalLauf::setzusatz(const LogikalProfil* p, qint64 stuid, int schale) {
    // The lines are new in this run, so their side rows are too.
    QVariantMap w{{n(SL::stl_nstuid), stuid}};
    if (schale != 0) {
        w.insert(n(SL::stl_npos), schale);
    } else if (p) {
        w.insert(n(SL::stl_ncutl1), p->schnittL1);
        w.insert(n(SL::stl_ncutl2), p->schnittL2);
        w.insert(n(SL::stl_ncutr1), p->schnittR1);
        w.insert(n(SL::stl_ncutr2), p->schnittR2);
        w.insert(n(SL::stl_larched), p->gewoelbt);
        // Both notch columns depend on the left value: with a left notch of 5 and no right one the
        // row gets 5 and 0, without a left one both columns stay out of the insert.
        if (p->kerbeL) {
            w.insert(n(SL::stl_nnotchl), *p->kerbeL);
            w.insert(n(SL::stl_nnotchr), p->kerbeR.value_or(0));
        }
    }
    s_.insertRow(n(SL::kTable), w);
}

// Takes each sub-profile to an article and enters that article in up to two places: in the profile
// article's own bill of material, and as a line below `profilzeile`. The result is the full number
// of sub-profiles, including those for which no line was written.
int LogikalLauf::subprofile(const LogikalProfil& p, qint64 profilartikel, int nr, qint64 profilzeile) {
    if (!p.mitKindern)
        return 0;
    const QString pos = logikalPos(nr);
    for (std::size_t i = 0; i < p.subprofile.size(); ++i) {
        const LogikalSubprofil& sp = p.subprofile[i];
        const Artikel a = artikel(A::art_nnr, sp.nummer,
                                  {{n(A::art_nnr), sp.nummer},
                                   {n(A::art_ckbez), sp.name},
                                   {n(A::art_ngew), sp.gewicht},
                                   {n(A::art_nabwlng), sp.umfang},
                                   {n(A::art_nsichtfl), sp.sichtflaeche},
                                   {n(A::art_nfert), kProdukt},
                                   {n(A::art_neinid), m_},
                                   {n(A::art_neinid2), stk_}},
                                  &sp.nummer, true, grpProfile_);
        // The profile article's own bill of material keeps the line of its first import.
        const bool imProfil =
            db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", S::kTable, S::stu_nartid, S::stu_nuartid) +
                           db::liveRows(db_),
                       {profilartikel, a.id})
                .toLongLong() > 0;
        if (!imProfil) {
            QVariantMap w = grundzeile(a.id, 1, m_, stk_, grpProfile_);
            w.insert(n(S::stu_nartid), profilartikel);
            w.insert(n(S::stu_nhoch), p.laenge);
            // The sort value counts from 0 and the position from 1: the first sub-profile gets
            // sort 0 and `logikalPos(1)`.
            w.insert(n(S::stu_nsort), int(i));
            w.insert(n(S::stu_cpos), logikalPos(int(i) + 1));
            w.insert(n(S::stu_npreis), a.ek);
            w.insert(n(S::stu_nek), a.ek);
            s_.insertRow(n(S::kTable), w);
        }
        // An article already entered in `zeilen_` with this length gets no further line, and so no
        // side row and no coating here. Its number is still used up: when the second of three is
        // skipped, the third keeps position 3.
        if (zeilen_.contains({a.id, logikalLaenge(p.laenge)}))
            continue;
        QVariantMap w = grundzeile(a.id, 1, m_, stk_, grpProfile_);
        const QString subpos = pos + QLatin1Char('.') + logikalPos(int(i) + 1);
        w.insert(n(S::stu_nhoch), p.laenge);
        w.insert(n(S::stu_cpos), subpos);
        w.insert(n(S::stu_npreis), a.ek);
        w.insert(n(S::stu_nek), a.ek);
        w.insert(n(S::stu_nstuid2), profilzeile);
        const qint64 unterzeile = zeile(w, true);
        // The side row and the coating refer to the id that `zeile` returned, so they can only
        // follow it. Shell 1 takes the inner colour, a higher number the outer one.
        if (sp.schale > 0) {
            setzusatz(nullptr, unterzeile, sp.schale);
            // A shell without a two-colour surface has no colour of its own to coat.
            if (p.beschichtung && p.beschichtung->zweifarbig)
                beschichtungszeile(subpos + QStringLiteral(".001"), unterzeile, sp.schale == 1 ? p.beschichtung->innen : p.beschichtung->aussen,
                                   {}, std::nullopt, 1);
        }
    }
    return int(p.subprofile.size());
}

// Adds the coating lines of the profile itself. `k` is the last number already taken below the
// profile, so with `k` = 2 the first coating line gets number 3.
void LogikalLauf::beschichtung(const LogikalProfil& p, int nr, qint64 profilzeile, int k) {
    if (!p.mitKindern || !p.beschichtung)
        return;
    const LogikalBeschichtung& b = *p.beschichtung;
    const QString pos = logikalPos(nr) + QLatin1Char('.');
    // `k` moves on only where a line is written. Starting from 2, two coated sides get 3 and 4;
    // when only the outer side is coated, it gets 3.
    if (b.zweifarbig) {
        if (beschichtet(b.typInnen))
            beschichtungszeile(pos + logikalPos(++k), profilzeile, b.innen, QStringLiteral("Nur Innenschale!"), nr, std::nullopt);
        if (beschichtet(b.typAussen))
            beschichtungszeile(pos + logikalPos(++k), profilzeile, b.aussen, QStringLiteral("Nur Außenschale!"), nr, std::nullopt);
    } else if (beschichtet(b.typ)) {
        beschichtungszeile(pos + logikalPos(++k), profilzeile, b.farbe, {}, nr, std::nullopt);
    }
}

// Inserts a coating as a line without an article (id 0) that names the line `zu` as its parent in
// both reference columns. An unset `sort` or `stufe` leaves that column as `grundzeile` delivered
// it.
void LogikalLauf::beschichtungszeile(const QString& pos, qint64 zu, const QString& farbe, const QString& zusatz, std::optional<int> sort,
                                     std::optional<int> stufe) {
    const QString text = QStringLiteral("Oberfläche : ") + farbe;
    QVariantMap w = grundzeile(0, 1, m_, stk_, grpFremd_);
    w.insert(n(S::stu_cpos), pos);
    w.insert(n(S::stu_nstuid2), zu);
    w.insert(n(S::stu_nstuid), zu);
    // The short text is cut to its column's width: the prefix takes 13 characters, which leaves 37
    // for the colour. The long text keeps the whole colour and puts the addition after a CR.
    w.insert(n(S::stu_cartbez), text.left(kBreiteText));
    w.insert(n(S::stu_martbez), zusatz.isEmpty() ? text : text + QLatin1Char('\r') + zusatz);
    if (sort)
        w.insert(n(S::stu_nsort), *sort);
    if (stufe)
        w.insert(n(S::stu_nstufe), *stufe);
    s_.insertRow(n(S::kTable), w);
}

}  // namespace mivo::exchange::cad
