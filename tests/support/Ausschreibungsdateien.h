#pragma once
// Outside files of any size for the readers' tests and benchmarks: a tender in GAEB 90, GAEB
// 2000 and GAEB XML, and a customer's position list, each of `posten` items in lots of 10
// titles of 50 items with a short and a long text. ASCII but for the position list's umlauts,
// so every code page reads them alike.
#include <QByteArray>

#include <algorithm>

namespace mivo::test {

// A record of 80 columns: kind, data from column 3, the running number in columns 75-80.
inline QByteArray gaeb90Satz(const char* art, const QByteArray& daten, int& nummer) {
    return (QByteArray(art) + daten).leftJustified(74, ' ', true) + QByteArray::number(++nummer).rightJustified(6, '0') + "\r\n";
}

inline QByteArray gaeb90Datei(int posten) {
    int nr = 0;
    QByteArray d = gaeb90Satz("00", QByteArray("        83").leftJustified(60, ' ') + "1122PPPPI", nr);
    d += gaeb90Satz("01", "Rohbau Halle 3", nr) + gaeb90Satz("02", "Neubau einer Lagerhalle", nr) + gaeb90Satz("03", "Stadtwerke", nr);
    int n = 0;
    for (int los = 1; n < posten; ++los) {
        const QByteArray l = QByteArray::number(los).rightJustified(2, '0');
        d += gaeb90Satz("11", l, nr) + gaeb90Satz("12", "Los " + l, nr);
        for (int titel = 1; titel <= 10 && n < posten; ++titel) {
            const QByteArray t = l + QByteArray::number(titel).rightJustified(2, '0');
            d += gaeb90Satz("11", t, nr) + gaeb90Satz("12", "Titel " + t, nr);
            for (int i = 1; i <= 50 && n < posten; ++i, ++n) {
                const QByteArray oz = (t + QByteArray::number(i * 10).rightJustified(4, '0')).leftJustified(9, ' ');
                d += gaeb90Satz("21", oz + "NNN         00000012345m2  ", nr) + gaeb90Satz("25", "Mauerwerk KS 17,5", nr) +
                     gaeb90Satz("26", "   Kalksandstein-Mauerwerk, Wanddicke 17,5 cm", nr) + gaeb90Satz("26", "   Moertelgruppe II a", nr);
            }
        }
    }
    return d;
}

inline QByteArray gaeb2000Datei(int posten) {
    QByteArray d = "#begin[GAEB]\r\n[DP]83[end]\r\n#begin[PrjInfo]\r\n[Name]Halle 3[end]\r\n[Bez]Neubau einer Lagerhalle[end]\r\n"
                   "#end[PrjInfo]\r\n#begin[VergabeInfo]\r\n[ErDatum]01.10.2026[end]\r\n[Art]Ausschreibung[end]\r\n#end[VergabeInfo]\r\n"
                   "#begin[LVInfo]\r\n[Name]LV-01[end]\r\n[Bez]Rohbau[end]\r\n[LVGlied][end]\r\n[Typ]LVStufe[end]\r\n[Bez]Los[end]\r\n"
                   "[Laenge]2[end]\r\n[LVGlied][end]\r\n[Typ]LVStufe[end]\r\n[Bez]Titel[end]\r\n[Laenge]2[end]\r\n[LVGlied][end]\r\n"
                   "[Typ]Position[end]\r\n[Laenge]4[end]\r\n#end[LVInfo]\r\n#begin[LV]\r\n";
    int n = 0;
    for (int los = 1; n < posten; ++los) {
        const QByteArray l = QByteArray::number(los).rightJustified(2, '0');
        d += "#begin[LVBereich]\r\n[OZ]" + l + "[end]\r\n[Bez]Los " + l + "[end]\r\n";
        for (int titel = 1; titel <= 10 && n < posten; ++titel) {
            const QByteArray t = l + QByteArray::number(titel).rightJustified(2, '0');
            d += "#begin[LVBereich]\r\n[OZ]" + t + "[end]\r\n[Bez]Titel " + t + "[end]\r\n";
            for (int i = 1; i <= 50 && n < posten; ++i, ++n)
                d += "#begin[Position]\r\n[OZ]" + t + QByteArray::number(i * 10).rightJustified(4, '0') +
                     "[end]\r\n[Menge]12.345[end]\r\n[ME]m2[end]\r\n#begin[Beschreibung]\r\n[Kurztext]Mauerwerk KS 17,5[end]\r\n"
                     "[Langtext]{\\rtf1\\ansi Kalksandstein-Mauerwerk,\\par\r\nWanddicke 17,5 cm\\par}[end]\r\n#end[Beschreibung]\r\n"
                     "#end[Position]\r\n";
            d += "#end[LVBereich]\r\n";
        }
        d += "#end[LVBereich]\r\n";
    }
    return d + "#end[LV]\r\n#end[GAEB]\r\n";
}

inline QByteArray gaebXmlDatei(int posten) {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GAEB xmlns=\"http://www.gaeb.de/GAEB_DA_XML/200407\">\n"
                   "<PrjInfo><NamePrj>Halle</NamePrj><LblPrj>Neubau</LblPrj></PrjInfo>\n<Award><DP>83</DP>\n"
                   "<AwardInfo><Cat>OpenCall</Cat><Cur>EUR</Cur><CurLbl>Euro</CurLbl></AwardInfo>\n<BoQ ID=\"B\">\n"
                   "<BoQInfo><Name>LV</Name><LblBoQ>Rohbau</LblBoQ></BoQInfo>\n<BoQBody>\n";
    int n = 0;
    for (int l = 1; n < posten; ++l) {
        x += "<BoQCtgy ID=\"L" + QByteArray::number(l) + "\" RNoPart=\"" + QByteArray::number(l).rightJustified(2, '0') +
             "\"><LblTx><p><span>Los</span></p></LblTx><BoQBody>\n";
        for (int t = 1; t <= 10 && n < posten; ++t) {
            x += "<BoQCtgy ID=\"T" + QByteArray::number(l * 100 + t) + "\" RNoPart=\"" + QByteArray::number(t).rightJustified(2, '0') +
                 "\"><LblTx><p><span>Titel</span></p></LblTx><BoQBody><Itemlist>\n";
            for (int i = 1; i <= 50 && n < posten; ++i, ++n)
                x += "<Item ID=\"I" + QByteArray::number(n) + "\" RNoPart=\"" + QByteArray::number(i * 10).rightJustified(4, '0') +
                     "\"><Qty>12.345</Qty><QU>m2</QU><Description><CompleteText><DetailTxt><Text><p><span>Kalksandstein-Mauerwerk, "
                     "Wanddicke 17,5 cm</span></p><p><span>Moertelgruppe II a</span></p></Text></DetailTxt><OutlineText><OutlTxt>"
                     "<TextOutlTxt><p><span>Mauerwerk KS</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText>"
                     "</Description></Item>\n";
            x += "</Itemlist></BoQBody></BoQCtgy>\n";
        }
        x += "</BoQBody></BoQCtgy>\n";
    }
    return x + "</BoQBody></BoQ></Award></GAEB>\n";
}

// UTF-8, the header row first.
inline QByteArray positionslisteDatei(int zeilen) {
    QByteArray d = "Pos.;Art-Nr.;Bezeichnung;Menge;Einheit;Lieferdatum;Preis\n";
    for (int i = 1; i <= zeilen; ++i)
        d += QByteArray::number(i) + ";A-" + QByteArray::number(i) + ";\"TR\xC3\x84GER; HEA " + QByteArray::number(100 + i % 900) +
             "\";" + QByteArray::number(1 + i % 9) + ";Stk;01.03.2026;12,50\n";
    return d;
}

}  // namespace mivo::test
