#include "exchange/cad/GaebXml.h"

#include "exchange/cad/GaebXmlSchlicht.h"
#include "platform/os/GrosseSeiten.h"

#include <QBuffer>
#include <QXmlStreamReader>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <utility>

namespace mivo::exchange::cad {

using sales::outside::AusschreibungsZeile;

namespace {

// The elements the reader looks for, by their local names; any other is `Andere`.
enum class Name : quint8 {
    Andere, PrjInfo, Award, DP, AwardInfo, Cat, Cur, CurLbl, CurLb, AddText, OutlineAddText, DetailAddText, BoQInfo, Ctlg,
    BoQBody, BoQ, BoQCtgy, LblTx, Item, Qty, QU, TextOutlTxt, p, DetailTxt, Remark, OutlTxt, Anzahl
};

// `name` is `text`, a name of the same length.
template <std::size_t N>
bool ist(QStringView name, const char (&text)[N]) {
    for (std::size_t i = 0; i < N - 1; ++i)
        if (name[qsizetype(i)] != QLatin1Char(text[i]))
            return false;
    return true;
}
template <std::size_t N>
bool ist(QLatin1StringView name, const char (&text)[N]) {
    return std::memcmp(name.data(), text, N - 1) == 0;  // a few loads and compares, no loop
}

template <class Text>
Name nameVon(Text n) {
    switch (n.size()) {
    case 1: return ist(n, "p") ? Name::p : Name::Andere;
    case 2: return ist(n, "DP") ? Name::DP : ist(n, "QU") ? Name::QU : Name::Andere;
    case 3: return ist(n, "Cat") ? Name::Cat : ist(n, "Cur") ? Name::Cur : ist(n, "BoQ") ? Name::BoQ : ist(n, "Qty") ? Name::Qty : Name::Andere;
    case 4: return ist(n, "Ctlg") ? Name::Ctlg : ist(n, "Item") ? Name::Item : Name::Andere;
    case 5: return ist(n, "Award") ? Name::Award : ist(n, "CurLb") ? Name::CurLb : ist(n, "LblTx") ? Name::LblTx : Name::Andere;
    case 6: return ist(n, "CurLbl") ? Name::CurLbl : ist(n, "Remark") ? Name::Remark : Name::Andere;
    case 7:
        return ist(n, "PrjInfo")   ? Name::PrjInfo
               : ist(n, "AddText") ? Name::AddText
               : ist(n, "BoQInfo") ? Name::BoQInfo
               : ist(n, "BoQBody") ? Name::BoQBody
               : ist(n, "BoQCtgy") ? Name::BoQCtgy
               : ist(n, "OutlTxt") ? Name::OutlTxt
                                   : Name::Andere;
    case 9: return ist(n, "AwardInfo") ? Name::AwardInfo : ist(n, "DetailTxt") ? Name::DetailTxt : Name::Andere;
    case 11: return ist(n, "TextOutlTxt") ? Name::TextOutlTxt : Name::Andere;
    case 13: return ist(n, "DetailAddText") ? Name::DetailAddText : Name::Andere;
    case 14: return ist(n, "OutlineAddText") ? Name::OutlineAddText : Name::Andere;
    default: return Name::Andere;
    }
}

// What a text needs: `einfach`, simplified() would leave it as it is (the common case: no
// blank at either end, no blank but a single space between words); `seitentext`, it holds
// no &, < or > and goes onto the page as it stands.
struct Befund {
    bool einfach, seitentext;
};
Befund befund(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0)
        return {true, true};
    const char16_t* d = text.utf16();
    // Printable ASCII with single spaces inside, eight characters at a time, the last eight
    // overlapping the ones before (most texts are short: a loop per character would take
    // them one by one).
    unsigned anders = unsigned(d[0] <= u' ') | unsigned(d[n - 1] <= u' ') | unsigned(d[0] >= 0x7F) | unsigned(d[n - 1] >= 0x7F);
    unsigned entitaet = unsigned(d[0] == u'&') | unsigned(d[0] == u'<') | unsigned(d[0] == u'>');
#if defined(__SSE2__)
    if (n > 8) {
        // Printable ASCII is moved to the lowest signed values: one signed comparison.
        const __m128i verschoben = _mm_set1_epi16(short(0x8000 - 0x20)), bisDruckbar = _mm_set1_epi16(short(0x8000 + 0x7F - 0x20));
        const __m128i leer = _mm_set1_epi16(0x20), und = _mm_set1_epi16(u'&'), auf = _mm_set1_epi16(u'<'), zu = _mm_set1_epi16(u'>');
        auto acht = [&](qsizetype i) {  // the characters from i on, each after the one before
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i vor = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i - 1));
            const __m128i gut = _mm_cmplt_epi16(_mm_add_epi16(v, verschoben), bisDruckbar);
            const __m128i doppelt = _mm_and_si128(_mm_cmpeq_epi16(v, leer), _mm_cmpeq_epi16(vor, leer));
            anders |= unsigned(_mm_movemask_epi8(_mm_andnot_si128(doppelt, gut)) != 0xFFFF);
            const __m128i html = _mm_or_si128(_mm_cmpeq_epi16(v, und), _mm_or_si128(_mm_cmpeq_epi16(v, auf), _mm_cmpeq_epi16(v, zu)));
            entitaet |= unsigned(_mm_movemask_epi8(html) != 0);
        };
        qsizetype i = 1;
        for (; n - i > 8; i += 8)
            acht(i);
        acht(n - 8);
    } else
#endif
    {
        for (qsizetype i = 1; i < n; ++i) {
            anders |= unsigned(d[i] < u' ') | unsigned(d[i] >= 0x7F) | (unsigned(d[i] == u' ') & unsigned(d[i - 1] == u' '));
            entitaet |= unsigned(d[i] == u'&') | unsigned(d[i] == u'<') | unsigned(d[i] == u'>');
        }
    }
    if (anders == 0)
        return {true, entitaet == 0};
    for (qsizetype i = 0; i < n; ++i)
        if (QChar::isSpace(d[i]) && (d[i] != u' ' || i == 0 || i == n - 1 || d[i - 1] == u' '))
            return {false, entitaet == 0};
    return {true, entitaet == 0};
}
bool einfachSchon(QStringView text) { return befund(text).einfach; }

// `text.simplified()`, the same text without a copy when it is simple already.
QString einfach(const QString& text) { return einfachSchon(text) ? text : text.simplified(); }

// The simplified text of a buffer that is filled again for the next item (`b` its befund):
// a string of its own of just its length (null for an empty buffer, as a text never gathered).
QString einfachKopie(const QString& puffer, Befund b) {
    if (puffer.isEmpty())
        return {};
    if (b.einfach)
        return QString(puffer.constData(), puffer.size());
    return puffer.simplified();
}

// `text` appended: a text of the walk is ASCII mostly, widened here without a call per text
// into the library, eight characters at a time, the last eight overlapping the ones before
// (most texts are short: a loop per character would take them one by one).
void anhaengen(QString& ziel, QLatin1StringView text) {
    const qsizetype n = text.size();
    if (n == 0)
        return;
    const qsizetype alt = ziel.size();
    ziel.resize(alt + n);
    char16_t* z = reinterpret_cast<char16_t*>(ziel.data()) + alt;
    const uchar* q = reinterpret_cast<const uchar*>(text.data());
#if defined(__SSE2__)
    if (n >= 8) {
        auto acht = [&](qsizetype i) {
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(z + i), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
        };
        for (qsizetype i = 0; i < n - 8; i += 8)
            acht(i);
        acht(n - 8);
        return;
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        z[i] = q[i];
}
void anhaengen(QString& ziel, QStringView text) { ziel.append(text); }

// The pieces one after the other in a string of just their length.
QString verbunden(std::initializer_list<QStringView> teile) {
    qsizetype n = 0;
    for (const QStringView t : teile)
        n += t.size();
    QString s(n, Qt::Uninitialized);
    char16_t* z = reinterpret_cast<char16_t*>(s.data());
    for (const QStringView t : teile) {
        if (!t.isEmpty())
            std::memcpy(z, t.utf16(), std::size_t(t.size()) * sizeof(char16_t));
        z += t.size();
    }
    return s;
}

struct Kategorie {
    QString nummer, titel;
    int level = 0;
    bool geschrieben = false;
};

// The paragraphs of an item, their texts kept from item to item: only their joined text is
// kept, and a tender has an item after an item.
struct Absaetze {
    std::deque<QString> texte;  // stay in place while texts are gathered into them
    std::size_t anzahl = 0;
    QString& neu() {
        if (anzahl == texte.size())
            texte.emplace_back();
        return texte[anzahl++];
    }
    auto begin() const { return texte.begin(); }
    auto end() const { return texte.begin() + std::ptrdiff_t(anzahl); }
};

// The texts of the item being read: buffers filled again for the next item, the row gets
// strings of its own.
struct Position {
    QString teil, menge, einheit, kurz;
    Absaetze absaetze, andereAbsaetze;
    bool detail = false;
    // As new for the next item.
    void leeren() {
        teil.resize(0);
        menge.resize(0);
        einheit.resize(0);
        kurz.resize(0);
        absaetze.anzahl = andereAbsaetze.anzahl = 0;
        detail = false;
    }
};

// Texts gathered while an element is open: the element's whole text content.
struct Sammler {
    qsizetype tiefe;
    QString* ziel;
};

// Deeper than any bill of quantities nests (lots, titles, items and their texts): a file
// beyond it is hostile or broken and is not followed down.
constexpr qsizetype kTiefe = 256;

class Leser final : public GaebXmlEmpfaenger {
public:
    // `groesse`: the document's bytes. The page and the rows are reserved for what a document
    // of that size holds, with room to spare (an item takes some hundreds of bytes and gives
    // fewer characters of page): growing them would copy them again and again.
    Leser(const QString& datei, qsizetype groesse) : datei_(datei) {
        seite_.reserve(seite_.size() + groesse / 2);
        e_.ausschreibung.zeilen.reserve(std::size_t(groesse / 256));
        // The page of a large tender runs to tens of megabytes of fresh memory.
        os::grosseSeitenErbitten(seite_.data(), std::size_t(seite_.capacity()) * sizeof(QChar));
        os::grosseSeitenErbitten(e_.ausschreibung.zeilen.data(),
                                 e_.ausschreibung.zeilen.capacity() * sizeof(AusschreibungsZeile));
    }

    GaebLesung fertig() {
        seite_ += QStringLiteral("</body></html>");
        e_.seite = std::exchange(seite_, QString());
        return std::move(e_);
    }
    GaebLesung fehler(qint64 zeile, qint64 spalte, const QString& grund) const {
        GaebLesung f;
        f.fehler = gaebUnlesbar(datei_, QStringLiteral("GAEB-XML"), zeile, QStringLiteral("Spalte %1: %2").arg(spalte).arg(grund));
        return f;
    }
    static QString zuTief() { return QStringLiteral("die Elemente sind tiefer als %1 Stufen verschachtelt").arg(kTiefe); }

    void text(QStringView t) override { sammelnText(t); }
    void text(QLatin1StringView t) override { sammelnText(t); }

    bool anfang(QLatin1StringView elementname, QStringView rnoPart) override { return anfangMit(elementname, rnoPart); }
    bool anfang(QStringView elementname, QStringView rnoPart) { return anfangMit(elementname, rnoPart); }

    void ende() override {
        const qsizetype tiefe = tiefe_;
        while (!sammler_.empty() && sammler_.back().tiefe == tiefe)
            sammler_.pop_back();
        const Name name = pfad_[std::size_t(tiefe - 1)];
        switch (name) {
        case Name::LblTx:
            if (elternIst(Name::BoQCtgy) && !kategorien_.empty()) {
                kategorien_.back().titel = einfach(kategorien_.back().titel);
                schreiben(kategorien_.back());
            }
            break;
        case Name::BoQCtgy:
            if (lv_ && !kategorien_.empty()) {
                schreiben(kategorien_.back());
                kategorien_.pop_back();
            }
            break;
        case Name::Item:
            if (inPosition_) {
                position();
                inPosition_ = false;
            }
            break;
        case Name::Remark:
            if (inBemerkung_)
                bemerkungEnde();
            break;
        case Name::BoQBody:
            if (elternIst(Name::BoQ)) {
                // The remarks stand before the categories: known only now, put in where the rows begin.
                seite_.insert(lvStelle_, bemerkungZeilen_);
                seite_ += QStringLiteral("</table>");
                bemerkungZeilen_.clear();
                lv_ = false;
            }
            break;
        case Name::PrjInfo:
            if (tiefe == 2)
                prjInfoSeite();
            break;
        case Name::AddText:
            if (zusatzGesehen_)
                zusatzFertig_ = true;
            break;
        case Name::BoQInfo: boqInfoSeite(); break;
        case Name::AwardInfo: vergabeSeite(); break;
        default: break;
        }
        --offen_[std::size_t(name)];
        --tiefe_;
    }

private:
    void bemerkungEnde() {
        GaebAnhang(bemerkungZeilen_)
            .roh(QLatin1StringView("<tr><td></td><td>"))
            .text(einfach(bemerkung_))
            .roh(QLatin1StringView("</td><td></td><td></td><td></td><td></td><td></td></tr>"))
            .schreiben();
        for (const QString& p : bemerkungAbsaetze_)
            if (!p.trimmed().isEmpty())
                GaebAnhang(bemerkungZeilen_)
                    .roh(QLatin1StringView("<tr><td></td><td></td><td></td><td></td><td>"))
                    .text(QStringView(p).trimmed())
                    .roh(QLatin1StringView("</td><td></td><td></td></tr>"));
        inBemerkung_ = false;
    }

    template <class Text>
    bool anfangMit(Text elementname, QStringView rnoPart) {
        const Name name = nameVon(elementname);
        if (tiefe_ == kTiefe)
            return false;
        pfad_[std::size_t(tiefe_++)] = name;
        ++offen_[std::size_t(name)];
        const qsizetype tiefe = tiefe_;
        // In the order of the cases: the one for any element of the project first, then those
        // by name, then the one for any element of the bill's information.
        if (tiefe == 3 && pfad_[1] == Name::PrjInfo) {
            prjInfo_.push_back({elementname.toString(), QString()});
            ++prjStand_;
            sammeln(&prjInfo_.back().second);
            return true;
        }
        switch (name) {
        case Name::DP:
            if (tiefe == 3 && pfad_[1] == Name::Award) {
                sammeln(&phase_);
                return true;
            }
            break;
        case Name::Cat:
        case Name::Cur:
        case Name::CurLbl:
        case Name::CurLb:
            if (in(Name::Award) && elternIst(Name::AwardInfo)) {
                vergabe_.push_back({name, QString()});
                sammeln(&vergabe_.back().second);
                return true;
            }
            break;
        case Name::OutlineAddText:
        case Name::DetailAddText:
            if (in(Name::AddText) && !zusatzFertig_) {
                sammeln(name == Name::OutlineAddText ? &zusatz_.first : &zusatz_.second);
                zusatzGesehen_ = true;
                return true;
            }
            break;
        default: break;
        }
        if (elternIst(Name::BoQInfo) && name != Name::Ctlg) {
            boqInfo_.push_back({elementname.toString(), QString()});
            sammeln(&boqInfo_.back().second);
            return true;
        }
        if (name != Name::Andere)  // half the elements of an item: nothing to do for them
            nachName(name, rnoPart);
        return true;
    }

    void nachName(Name name, QStringView rnoPart) {
        switch (name) {
        case Name::BoQBody:
            if (elternIst(Name::BoQ))
                lvBeginn();
            break;
        case Name::BoQCtgy:
            if (lv_) {
                if (!kategorien_.empty())
                    schreiben(kategorien_.back());
                Kategorie k;
                const Kategorie* eltern = kategorien_.empty() ? nullptr : &kategorien_.back();
                if (eltern)
                    k.nummer = eltern->nummer;
                k.nummer += rnoPart.trimmed();
                k.nummer += QLatin1Char('.');
                k.level = eltern ? eltern->level + 1 : 1;
                kategorien_.push_back(k);
            }
            break;
        case Name::LblTx:
            if (elternIst(Name::BoQCtgy) && !kategorien_.empty())
                sammeln(&kategorien_.back().titel);
            break;
        case Name::Item:
            if (lv_) {
                if (!kategorien_.empty())
                    schreiben(kategorien_.back());
                // An item within a paragraph of an item (a hostile file): that paragraph is done.
                if (!sammler_.empty()) {
                    loslassen(pos_.absaetze.texte);
                    loslassen(pos_.andereAbsaetze.texte);
                }
                pos_.leeren();
                pos_.teil += rnoPart.trimmed();
                inPosition_ = true;
            }
            break;
        case Name::Qty:
            if (inPosition_ && pos_.menge.isEmpty() && elternIst(Name::Item))
                pufferSammeln(&pos_.menge);
            break;
        case Name::QU:
            if (inPosition_ && pos_.einheit.isEmpty() && elternIst(Name::Item))
                pufferSammeln(&pos_.einheit);
            break;
        case Name::TextOutlTxt:
            if (inPosition_ && pos_.kurz.isEmpty())
                pufferSammeln(&pos_.kurz);
            break;
        case Name::p:
            if (inPosition_) {
                const bool detail = in(Name::DetailTxt);
                pos_.detail = pos_.detail || detail;
                if (detail || !in(Name::TextOutlTxt))
                    pufferSammeln(&(detail ? pos_.absaetze : pos_.andereAbsaetze).neu());
            } else if (inBemerkung_ && !in(Name::OutlTxt)) {
                bemerkungAbsaetze_.push_back({});
                sammeln(&bemerkungAbsaetze_.back());
            }
            break;
        case Name::Remark:
            if (lv_ && !inPosition_) {
                inBemerkung_ = true;
                bemerkung_.clear();
                bemerkungOutl_ = false;
                loslassen(bemerkungAbsaetze_);
                bemerkungAbsaetze_.clear();
            }
            break;
        case Name::OutlTxt:
            if (inBemerkung_ && !bemerkungOutl_) {
                bemerkungOutl_ = true;
                sammeln(&bemerkung_);
            }
            break;
        default: break;
        }
    }

    template <class Text>
    void sammelnText(Text t) {
        for (const Sammler& s : sammler_)
            anhaengen(*s.ziel, t);
        // The project's texts are gathered only while its element is open.
        if (tiefe_ >= 2 && pfad_[1] == Name::PrjInfo)
            ++prjStand_;
    }

    bool in(Name name) const { return offen_[std::size_t(name)] > 0; }
    bool elternIst(Name name) const { return tiefe_ >= 2 && pfad_[std::size_t(tiefe_ - 2)] == name; }
    void sammeln(QString* ziel) {
        ziel->clear();
        sammler_.push_back({tiefe_, ziel});
    }
    // For a text that only gives others theirs (an item's texts, which the row gets copies
    // of): emptied, its storage kept.
    void pufferSammeln(QString* ziel) {
        if (!ziel->isEmpty())  // an item's texts are mostly emptied already
            ziel->resize(0);
        sammler_.push_back({tiefe_, ziel});
    }
    // Texts about to go are gathered no more (a hostile file may nest a remark in a remark).
    void loslassen(const std::deque<QString>& texte) {
        std::erase_if(sammler_, [&](const Sammler& s) {
            return std::any_of(texte.begin(), texte.end(), [&](const QString& t) { return &t == s.ziel; });
        });
    }

    // A row of texts that are page text already.
    void zeile(const QStringList& zellen) {
        GaebAnhang a(seite_);
        a.roh(QLatin1StringView("<tr>"));
        for (const QString& c : zellen)
            a.roh(QLatin1StringView("<td>")).roh(c).roh(QLatin1StringView("</td>"));
        a.roh(QLatin1StringView("</tr>"));
    }
    static QString ueberschrift(const QString& text) { return QStringLiteral("<hr><h3>") + text + QStringLiteral("</h3><hr>"); }

    void prjInfoSeite() {
        static const char* const labels[] = {"Name", "Bezeichnung", "Währung", "Bezeichnung der Währung", "Nebenangebot zulassen"};
        seite_ += ueberschrift(QStringLiteral("Informationen zum Projekt")) + QStringLiteral("<table border=\"1\">");
        for (std::size_t i = 0; i < prjInfo_.size(); ++i)
            zeile({i < 5 ? QString::fromUtf8(labels[i]) : QString(), gaebHtml(prjInfo_[i].second.simplified())});
        seite_ += QStringLiteral("</table>");
    }

    void vergabeSeite() {
        seite_ += ueberschrift(QStringLiteral("Vergabe")) + QStringLiteral("<table border=\"1\">");
        zeile({QStringLiteral("Datenaustauschphase:"), gaebHtml(phase_.simplified())});
        zeile({QStringLiteral("Informationen zur Vergabe")});
        for (const auto& [name, wert] : vergabe_) {
            const QString label = name == Name::Cat   ? QStringLiteral("Vergabeart:")
                                  : name == Name::Cur ? QStringLiteral("Währung:")
                                                      : QStringLiteral("Währungsbezeichnung:");
            zeile({label, gaebHtml(wert.simplified())});
        }
        seite_ += QStringLiteral("</table>");
    }

    void boqInfoSeite() {
        if (zusatzGesehen_ && !zusatzSeite_) {
            seite_ += QStringLiteral("<table border=\"1\">");
            zeile({gaebHtml(zusatz_.first.simplified()), gaebHtml(zusatz_.second.simplified())});
            seite_ += QStringLiteral("</table>");
            zusatzSeite_ = true;
        }
        auto wert = [&](const char* name) {
            for (const auto& [n, w] : boqInfo_)
                if (n == QLatin1String(name))
                    return gaebHtml(w.simplified());
            return QString();
        };
        seite_ += ueberschrift(QStringLiteral("Informationen zum LV")) + QStringLiteral("<table border=\"1\">");
        zeile({QStringLiteral("Name:"), wert("Name")});
        zeile({QStringLiteral("Bezeichnung:"), wert("LblBoQ")});
        zeile({QStringLiteral("Nachtragsnummer:"), {}, {}, {}, {}});
        zeile({QStringLiteral("Status des Nachtrages:"), {}, {}, {}, {}});
        zeile({{}, {}, {}, {}, {}});
        zeile({QStringLiteral("Kurz und Langtext:"), wert("OutlCompl")});
        zeile({QStringLiteral("LV-Gliederung")});
        zeile({QStringLiteral("Typ"), QStringLiteral("Bezeichnung"), QStringLiteral("Länge"), QStringLiteral("Numerisch"), QStringLiteral("Ausrichtung")});
        for (const QStringList& z : std::initializer_list<QStringList>{
                 {QStringLiteral("LV-Bereich"), QStringLiteral("Titel"), QStringLiteral("2"), QStringLiteral("Nein")},
                 {QStringLiteral("Position"), {}, QStringLiteral("3"), QStringLiteral("Ja")},
                 {QStringLiteral("EP-Anteile")},
                 {QStringLiteral("Anzahl"), {}, QStringLiteral("2")},
                 {QStringLiteral("EP-Anzeil1"), {}, QStringLiteral("Material")},
                 {QStringLiteral("EP-Anzeil2"), {}, QStringLiteral("Lohn")},
                 {QStringLiteral("Bezeichnung der Zeiteinheit"), {}, QStringLiteral("Stunden;")},
                 {QStringLiteral("Katalogzuordnung:")},
                 {QStringLiteral("ID | Schlüssel: "), {}, QStringLiteral("|")}})
            zeile(z);
        seite_ += QStringLiteral("</table>");
    }

    void lvBeginn() {
        lv_ = true;
        seite_ += ueberschrift(QStringLiteral("LEISTUNGSVERZEICHNIS")) + QStringLiteral("<table border=\"1\">");
        zeile({QStringLiteral("Ordnungszahl"), QStringLiteral("Leistung"), QStringLiteral("Menge"), QStringLiteral("Einheit"),
               QStringLiteral("Leistungsbeschreibung"), QStringLiteral("Einheitspreis"), QStringLiteral("Gesamtbetrag")});
        lvStelle_ = seite_.size();
    }

    // By name, so that another order of the project's children changes nothing; read again
    // only when the project's texts have grown since.
    QString prjInfo(const char* name) const {
        for (const auto& [n, w] : prjInfo_)
            if (n == QLatin1String(name))
                return w.simplified();
        return {};
    }
    void projektLesen() {
        if (projektStand_ == prjStand_)
            return;
        projektname_ = prjInfo("NamePrj").left(20);
        prjLabel_ = prjInfo("LblPrj");
        projektStand_ = prjStand_;
    }

    // The group row of a category once its title is known, before any of its children.
    void schreiben(Kategorie& k) {
        if (k.geschrieben)
            return;
        k.geschrieben = true;
        const Kategorie* eltern = nullptr;
        for (std::size_t i = 1; i < kategorien_.size(); ++i)
            if (&kategorien_[i] == &k)
                eltern = &kategorien_[i - 1];
        projektLesen();
        AusschreibungsZeile g;
        g.projekt = projektname_;
        g.name = prjLabel_;
        g.ordinal = k.nummer;
        g.kurztext = k.titel;
        g.eltern = eltern ? eltern->nummer : QString();
        g.bez = eltern ? eltern->titel : QString();
        g.level = k.level;
        g.gruppe = true;
        e_.ausschreibung.zeilen.push_back(std::move(g));
        GaebAnhang(seite_)
            .roh(QLatin1StringView("<tr><td>"))
            .text(k.nummer)
            .roh(QLatin1StringView("</td><td><b>"))
            .text(k.titel)
            .roh(QLatin1StringView("</b></td><td></td><td></td><td></td><td></td></tr>"));
    }

    // The unit trimmed; the string of the item before when it is the same (a tender has few
    // units), so that the rows share it.
    QString einheit() {
        const QString& e = pos_.einheit;
        if (e.isEmpty())
            return {};
        const QStringView t = QStringView(e).trimmed();
        if (t.size() != e.size())
            return e.trimmed();
        if (letzteEinheit_ != t)
            letzteEinheit_ = QString(t.data(), t.size());
        return letzteEinheit_;
    }

    void position() {
        const Kategorie* k = kategorien_.empty() ? nullptr : &kategorien_.back();
        projektLesen();
        // The paragraphs simplified: the buffers themselves where they are simple already.
        const Absaetze& quelle = pos_.detail ? pos_.absaetze : pos_.andereAbsaetze;
        absaetze_.clear();
        vereinfacht_.clear();
        qsizetype textLaenge = 0;
        for (const QString& a : quelle) {
            const Befund b = befund(a);
            if (b.einfach) {
                absaetze_.push_back({a, b.seitentext});
            } else {
                vereinfacht_.push_back(a.simplified());
                absaetze_.push_back({vereinfacht_.back(), b.seitentext});  // simplified() adds no &, < or >
            }
            textLaenge += absaetze_.back().text.size();
        }
        AusschreibungsZeile& p = e_.ausschreibung.zeilen.emplace_back();
        p.projekt = projektname_;
        p.name = prjLabel_;
        p.ordinal = verbunden({k ? QStringView(k->nummer) : QStringView(), pos_.teil, u"."});
        if (k) {
            p.eltern = k->nummer;
            p.bez = k->titel;
        }
        p.einheit = einheit();
        const QStringView menge = QStringView(pos_.menge).trimmed();
        p.menge = db::Decimal::parse(menge).value_or(db::Decimal());
        const Befund kurz = befund(pos_.kurz);
        p.kurztext = einfachKopie(pos_.kurz, kurz);
        // The paragraphs joined by CR, null when that is empty (as a join gives it).
        if (!absaetze_.empty())
            textLaenge += qsizetype(absaetze_.size()) - 1;
        if (textLaenge > 0) {
            p.text = QString(textLaenge, Qt::Uninitialized);
            char16_t* z = reinterpret_cast<char16_t*>(p.text.data());
            for (std::size_t i = 0; i < absaetze_.size(); ++i) {
                const QStringView t = absaetze_[i].text;
                if (i > 0)
                    *z++ = u'\r';
                if (!t.isEmpty())
                    std::memcpy(z, t.utf16(), std::size_t(t.size()) * sizeof(char16_t));
                z += t.size();
            }
        }
        p.auswahl = 1;
        p.level = k ? k->level + 1 : 1;
        // The texts found to be page text already go onto it as they are.
        GaebAnhang a(seite_);
        auto seitentext = [&](QStringView t, bool wieSie) { wieSie ? a.roh(t) : a.text(t); };
        a.roh(QLatin1StringView("<tr><td>")).text(p.ordinal).roh(QLatin1StringView("</td><td><b>"));
        seitentext(p.kurztext, kurz.seitentext);
        a.roh(QLatin1StringView("</b></td><td>"))
            .text(menge)
            .roh(QLatin1StringView("</td><td>"))
            .text(p.einheit)
            .roh(QLatin1StringView("</td><td>"));
        for (std::size_t i = 0; i < absaetze_.size(); ++i) {
            if (i > 0)
                a.roh(QLatin1StringView(" "));
            seitentext(absaetze_[i].text, absaetze_[i].seitentext);
        }
        a.roh(QLatin1StringView("</td><td></td><td></td></tr>"));
        a.schreiben();  // while the simplified paragraphs live
    }

    QString datei_;
    GaebLesung e_;
    QString seite_ = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>");
    std::array<Name, kTiefe> pfad_{};  // the open elements
    qsizetype tiefe_ = 0;
    std::array<int, std::size_t(Name::Anzahl)> offen_{};  // how many of each are open
    std::vector<Sammler> sammler_;
    std::deque<std::pair<QString, QString>> prjInfo_, boqInfo_;
    std::deque<std::pair<Name, QString>> vergabe_;
    quint64 prjStand_ = 0, projektStand_ = ~quint64(0);
    QString projektname_, prjLabel_;
    QString phase_;
    std::pair<QString, QString> zusatz_;
    bool zusatzGesehen_ = false, zusatzFertig_ = false, zusatzSeite_ = false;
    bool lv_ = false, inPosition_ = false, inBemerkung_ = false, bemerkungOutl_ = false;
    std::deque<Kategorie> kategorien_;  // references stay valid while texts are gathered
    Position pos_;
    struct Absatz {
        QStringView text;
        bool seitentext;
    };
    std::vector<Absatz> absaetze_;       // the item's paragraphs simplified
    std::vector<QString> vereinfacht_;   // those that were not simple already
    QString letzteEinheit_;
    QString bemerkung_;
    std::deque<QString> bemerkungAbsaetze_;
    QString bemerkungZeilen_;
    qsizetype lvStelle_ = 0;  // where the rows of the bill of quantities begin in the page
};

// Why the parser stopped, in German: its own texts are English.
QString grund(const QXmlStreamReader& x) {
    switch (x.error()) {
    case QXmlStreamReader::CustomError: return x.errorString();
    case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("die Datei endet vor dem Ende des Dokuments, sie ist unvollständig");
    case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("ein Element an einer Stelle, an der keines stehen darf");
    default: return QStringLiteral("kein wohlgeformtes XML oder eine falsche Zeichenkodierung");
    }
}

// Any document through the full parser, which names the line and column of a fault.
GaebLesung vollstaendig(QIODevice& quelle, const QString& datei) {
    Leser l(datei, quelle.size());
    QXmlStreamReader x(&quelle);
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!l.anfang(x.name(), x.attributes().value(QStringLiteral("RNoPart"))))
                x.raiseError(Leser::zuTief());
            break;
        case QXmlStreamReader::EndElement: l.ende(); break;
        case QXmlStreamReader::Characters: l.text(x.text()); break;
        default: break;
        }
    }
    if (x.hasError())
        return l.fehler(x.lineNumber(), x.columnNumber(), grund(x));
    return l.fertig();
}

}  // namespace

GaebLesung gaebxml(QIODevice& quelle, const QString& datei) {
    // A device read once cannot be read again: its bytes are kept for the full parser then.
    if (quelle.isSequential())
        return gaebxml(quelle.readAll(), datei);
    const qint64 anfang = quelle.pos();
    {
        Leser l(datei, quelle.size() - anfang);
        if (gaebXmlSchlicht(quelle, l))
            return l.fertig();
    }
    quelle.seek(anfang);  // a device that is not sequential can go back
    return vollstaendig(quelle, datei);
}

GaebLesung gaebxml(const QByteArray& inhalt, const QString& datei) {
    {
        Leser l(datei, inhalt.size());
        if (gaebXmlSchlicht(inhalt, l))
            return l.fertig();
    }
    QBuffer b;
    b.setData(inhalt);
    b.open(QIODevice::ReadOnly);
    return vollstaendig(b, datei);
}

}  // namespace mivo::exchange::cad
