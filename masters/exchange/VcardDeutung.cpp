#include "masters/exchange/VcardDeutung.h"

#include "schema/Fields.h"

#include <algorithm>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;

const std::array<const char*, 5>& vcardNameFelder() {
    static const std::array<const char*, 5> f = {AD::adr_cname, AD::adr_cvname, AD::adr_cvname2, AD::adr_canrede, AD::adr_cakgr};
    return f;
}

const std::array<const char*, 2>& vcardFirmaFelder() {
    static const std::array<const char*, 2> f = {AD::adr_cfirma, AD::adr_cabteil};
    return f;
}

const std::array<const char*, 7>& vcardAnschriftFelder() {
    static const std::array<const char*, 7> f = {nullptr, nullptr, AD::adr_cstrasse, AD::adr_cort, nullptr, AD::adr_cplz, AD::adr_cland};
    return f;
}

int vcardArt(const VcardEigenschaft& e) {
    switch (e.name) {
    case VcardName::EMAIL: return ArtEmail;
    case VcardName::URL: return ArtWeb;
    case VcardName::TEL:
        if (e.hat(TypFax))
            return ArtFax;
        if (e.hat(TypCell) || e.hat(TypPager))
            return ArtMobil;
        if (e.hat(TypHome) && !e.hat(TypWork))
            return ArtPrivat;
        return ArtGeschaeftlich;
    default: return 0;
    }
}

QString vcardOhneEscape(const QString& s) {
    qsizetype i = s.indexOf(u'\\');
    if (i < 0)
        return s;
    QString out;
    out.reserve(s.size() + 8);
    qsizetype a = 0;
    for (; i >= 0 && i + 1 < s.size(); i = s.indexOf(u'\\', a)) {
        out.append(QStringView(s).sliced(a, i - a));
        const QChar c = s[i + 1];
        if (c == u'n' || c == u'N')
            out.append(QLatin1String("\r\n"));
        else
            out.append(c);
        a = i + 2;
    }
    out.append(QStringView(s).sliced(a));
    return out;
}

QStringList vcardKomponenten(const VcardKarte& karte, const VcardEigenschaft& e) {
    QByteArray qp;
    QByteArrayView v = karte.roh(e);
    const bool istQp = e.kodierung == VcardKodierung::QuotedPrintable;
    if (istQp) {
        qp = vcardQpDekodiert(v);
        v = qp;
    }
    // ";" and "\\" are single bytes in UTF-8 and Windows-1252 alike: the value is cut as bytes
    // and only the components are decoded.
    QStringList teile;
    teile.reserve(8);
    qsizetype a = 0;
    bool escape = false;
    for (qsizetype i = 0; i <= v.size(); ++i) {
        if (i + 1 < v.size() && v[i] == '\\') {
            escape = true;
            ++i;
        } else if (i == v.size() || v[i] == ';') {
            QByteArrayView teil = v.sliced(a, i - a);
            while (!teil.isEmpty() && (teil.front() == ' ' || teil.front() == '\t'))
                teil = teil.sliced(1);
            while (!teil.isEmpty() && (teil.back() == ' ' || teil.back() == '\t'))
                teil.chop(1);
            const QString text = teil.isEmpty() ? QString() : vcardDekodiert(teil, e.einzelbyte && istQp);
            teile << (escape ? vcardOhneEscape(text) : text).trimmed();
            a = i + 1;
            escape = false;
        }
    }
    return teile;
}

namespace {

// Birthdays as 2.1 and 3.0 write them (1970-05-12, with a time after T), as 4.0 does (19700512)
// and as a German address book does (12.05.1970). A 4.0 date without a year (--0512) is no
// birthday the address can hold.
std::optional<QDate> datum(const QString& s) {
    const QString t = s.trimmed().section(u'T', 0, 0);
    auto zahl = [&](qsizetype von, qsizetype laenge) {
        int z = 0;
        for (qsizetype i = von; i < von + laenge; ++i) {
            if (i >= t.size() || !t[i].isDigit())
                return -1;
            z = z * 10 + t[i].digitValue();
        }
        return z;
    };
    int j = -1, m = -1, tag = -1;
    if (t.size() == 10 && t[4] == u'-' && t[7] == u'-') {
        j = zahl(0, 4), m = zahl(5, 2), tag = zahl(8, 2);
    } else if (t.size() == 8) {
        j = zahl(0, 4), m = zahl(4, 2), tag = zahl(6, 2);
    } else if (const QStringList teile = t.split(u'.'); teile.size() == 3 && teile[2].size() == 4) {
        bool a = false, b = false, c = false;
        tag = teile[0].toInt(&a), m = teile[1].toInt(&b), j = teile[2].toInt(&c);
        if (!a || !b || !c)
            return std::nullopt;
    }
    const QDate d = j > 0 && m > 0 && tag > 0 ? QDate(j, m, tag) : QDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The components up to the last one that holds text: the empty ones behind change nothing.
qsizetype genutzt(const QStringList& teile) {
    qsizetype n = teile.size();
    while (n > 0 && teile[n - 1].isEmpty())
        --n;
    return n;
}

// A number or address without the scheme 4.0 writes before it as a URI.
QString ohneSchema(QString wert, int art) {
    for (const char* schema : {"tel:", "mailto:"})
        if ((art != ArtWeb) && wert.startsWith(QLatin1String(schema), Qt::CaseInsensitive))
            return wert.mid(qsizetype(qstrlen(schema))).trimmed();
    return wert;
}

int prefRang(const VcardEigenschaft& e) { return e.pref > 0 ? e.pref : 1000; }

// The photo's bytes: 2.1 and 3.0 Base64 (ENCODING=BASE64 or b), 4.0 a data: URI. A photo at
// an address elsewhere (a URI) is not in the card.
bool foto(const VcardKarte& karte, const VcardEigenschaft& e, VcardInhalt& out) {
    QByteArray daten;
    QByteArray format = e.bildformat;
    if (e.kodierung == VcardKodierung::Base64) {
        daten = karte.roh(e).toByteArray();
    } else if (karte.roh(e).startsWith("data:") || karte.roh(e).startsWith("DATA:")) {
        const QByteArrayView uri = karte.roh(e);
        const qsizetype komma = uri.indexOf(',');
        if (komma < 0)
            return true;
        const QByteArray kopf = uri.first(komma).toByteArray().toLower();
        if (!kopf.contains(";base64"))
            return true;
        if (const qsizetype s = kopf.indexOf('/'); s >= 0)
            format = kopf.mid(s + 1).split(';').value(0).toUpper();
        daten = uri.sliced(komma + 1).toByteArray();
    } else {
        return true;
    }
    daten.replace(' ', QByteArray()).replace('\t', QByteArray());
    const auto dekodiert = QByteArray::fromBase64Encoding(daten, QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodiert || dekodiert.decoded.isEmpty()) {
        out.fehler = QStringLiteral("Das Foto der Adresse ist kein gültiges Base64.");
        return false;
    }
    out.foto = dekodiert.decoded;
    out.fotoEndung = format == "PNG" ? QStringLiteral("PNG") : format == "GIF" ? QStringLiteral("GIF") : QStringLiteral("JPG");
    return true;
}

}  // namespace

VcardInhalt vcardDeuten(const VcardKarte& karte) {
    VcardInhalt out;
    out.felder.reserve(12);
    struct Nummer {
        VcardNummer n;
        int rang;
    };
    std::vector<Nummer> nummern;
    struct Anschrift {
        VcardAnschrift a;
        int rang;
        bool geschaeftlich;
    };
    std::vector<Anschrift> anschriften;
    QStringList notizen;
    for (const VcardEigenschaft& e : karte.eigenschaften) {
        switch (e.name) {
        case VcardName::N:
        case VcardName::ORG: {
            const QStringList teile = vcardKomponenten(karte, e);
            if (e.name == VcardName::N) {
                for (qsizetype t = 0; t < std::min<qsizetype>(genutzt(teile), qsizetype(vcardNameFelder().size())); ++t)
                    out.felder.emplace_back(vcardNameFelder()[std::size_t(t)], teile[t]);
            } else if (const qsizetype n = genutzt(teile); n > 0) {
                out.felder.emplace_back(AD::adr_cfirma, teile[0]);
                // Units below the department are kept with it rather than lost.
                QStringList einheiten = teile.mid(1, n - 1);
                einheiten.removeAll(QString());
                if (!einheiten.isEmpty())
                    out.felder.emplace_back(AD::adr_cabteil, einheiten.join(QStringLiteral(", ")));
            }
            break;
        }
        case VcardName::FN: out.felder.emplace_back(AD::adr_cmatch, vcardOhneEscape(karte.text(e)).trimmed()); break;
        case VcardName::TITLE: out.felder.emplace_back(AD::adr_cposition, vcardOhneEscape(karte.text(e)).trimmed()); break;
        case VcardName::BDAY:
            if (const auto d = datum(karte.text(e)))
                out.geburtstag = *d;
            break;
        case VcardName::TEL:
        case VcardName::EMAIL:
        case VcardName::URL: {
            const int art = vcardArt(e);
            // An empty number is no number: a blank row would only crowd the address's list.
            if (QString wert = ohneSchema(vcardOhneEscape(karte.text(e)).trimmed(), art); !wert.isEmpty())
                nummern.push_back({{art, std::move(wert)}, prefRang(e)});
            break;
        }
        case VcardName::ADR: {
            const QStringList t = vcardKomponenten(karte, e);
            VcardAnschrift a{t.value(2), t.value(3), t.value(5), t.value(6), e.hat(TypHome) && !e.hat(TypWork)};
            if (!a.strasse.isEmpty() || !a.ort.isEmpty() || !a.plz.isEmpty() || !a.land.isEmpty())
                anschriften.push_back({std::move(a), prefRang(e), e.hat(TypWork)});
            break;
        }
        case VcardName::NOTE:
            if (const QString t = vcardOhneEscape(karte.text(e)).trimmed(); !t.isEmpty())
                notizen << t;
            break;
        case VcardName::PHOTO:
            if (!foto(karte, e, out))
                return out;
            break;
        default: break;
        }
    }
    // The kinds in the card's order; within a kind the preferred number first.
    std::vector<int> arten;
    for (const Nummer& n : nummern)
        if (std::find(arten.begin(), arten.end(), n.n.art) == arten.end())
            arten.push_back(n.n.art);
    std::stable_sort(nummern.begin(), nummern.end(), [&](const Nummer& a, const Nummer& b) {
        const auto ia = std::find(arten.begin(), arten.end(), a.n.art), ib = std::find(arten.begin(), arten.end(), b.n.art);
        return ia != ib ? ia < ib : a.rang < b.rang;
    });
    for (Nummer& n : nummern)
        out.nummern.push_back(std::move(n.n));
    // The preferred address first, then a business one, else the card's order.
    std::stable_sort(anschriften.begin(), anschriften.end(), [](const Anschrift& a, const Anschrift& b) {
        return a.rang != b.rang ? a.rang < b.rang : a.geschaeftlich > b.geschaeftlich;
    });
    for (Anschrift& a : anschriften)
        if (std::find(out.anschriften.begin(), out.anschriften.end(), a.a) == out.anschriften.end())
            out.anschriften.push_back(std::move(a.a));
    if (!notizen.isEmpty())
        out.notiz = notizen.join(QStringLiteral("\r\n"));
    return out;
}

}  // namespace mivo::masters::exchange
