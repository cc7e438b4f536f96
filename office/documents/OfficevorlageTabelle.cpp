/*
 * Merges letter data into an XLSX template by rewriting cells of its sheets inside the package.
 * There are three routes: rows supplied by the caller merged into the active sheet, one copy of
 * the template sheet per position, or a single merge with optional turnover rows. They share one
 * cycle: read a sheet by its index, replace the cells holding "<<", write the sheet back. Changes
 * go straight into the package passed in, so it may already be partly filled when an error is
 * returned.
 */
#include "office/documents/OfficevorlageTabelle.h"

#include "platform/expr/ExprError.h"
#include "platform/expr/MergeTemplate.h"
#include "platform/expr/Scope.h"
#include "platform/office/Arbeitsblatt.h"
#include "platform/office/Mappenaufbau.h"
#include "platform/rtf/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>

namespace mivo::office::documents {

namespace {

using officefile::Arbeitsblatt;

std::vector<QString> texte(const officefile::Paket& mappe) {
    const QByteArray* st = mappe.teil(QStringLiteral("xl/sharedStrings.xml"));
    return st ? officefile::gemeinsameTexte(*st) : std::vector<QString>{};
}

// An index out of range, such as the negative one of a failed lookup, and a sheet whose part is
// absent both end in the same message. Callers can therefore pass a looked-up index on without
// checking it first.
std::optional<Arbeitsblatt> blattLesen(const officefile::Paket& mappe, int index, QString& fehler) {
    const std::vector<officefile::Blattangabe> b = officefile::blaetter(mappe);
    const QByteArray* xml = index >= 0 && index < int(b.size()) ? mappe.teil(b[std::size_t(index)].pfad) : nullptr;
    if (!xml) {
        fehler = QStringLiteral("Die Tabellenvorlage hat kein lesbares Blatt.");
        return std::nullopt;
    }
    return Arbeitsblatt::lesen(*xml, texte(mappe), fehler);
}

// The index is not checked here. It must be one that blattLesen has just accepted, with no sheet
// added or moved in between.
void blattSchreiben(officefile::Paket& mappe, int index, const Arbeitsblatt& blatt) {
    mappe.setzen(officefile::blaetter(mappe)[std::size_t(index)].pfad, blatt.schreiben());
}

// Turns RTF into runs that keep bold, italic and underline. Paragraphs are joined by a run holding
// just a line break, with none before the first. Text that cannot be read as RTF comes back
// unchanged as a single plain run.
std::vector<officefile::Textlauf> laeufe(const QString& rtf) {
    QTextDocument doc;
    std::vector<officefile::Textlauf> aus;
    if (!rtf::readRtf(rtf.toUtf8(), doc))
        return {{rtf}};
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin())
            aus.push_back({QStringLiteral("\n")});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat fmt = f.charFormat();
            aus.push_back({f.text(), fmt.fontWeight() >= QFont::Bold, fmt.fontItalic(), fmt.fontUnderline()});
        }
    }
    return aus;
}

// Each cell holding "<<" is filled once, with the merged text trimmed.
void fuellen(Arbeitsblatt& blatt, const expr::Scope& scope) {
    for (const auto& [zeile, spalte] : blatt.zellenMit(QStringLiteral("<<"))) {
        QString text;
        try {
            text = expr::MergeTemplate::compile(blatt.text(zeile, spalte)).render(scope).trimmed();
        } catch (const expr::ExprError&) {
            text = kFeldNichtVorhanden;
        }
        // The test looks at the merged result, not the template, so a field whose value is RTF
        // keeps its formatting. It relies on the trimming above, since leading blanks would hide
        // the prefix.
        if (text.startsWith(u"{\\rtf1"))
            blatt.setReicherText(zeile, spalte, laeufe(text));
        else
            blatt.setText(zeile, spalte, text);
    }
}

bool aktivesFuellen(officefile::Paket& mappe, int index, const expr::Scope& scope, QString& fehler) {
    std::optional<Arbeitsblatt> blatt = blattLesen(mappe, index, fehler);
    if (!blatt)
        return false;
    fuellen(*blatt, scope);
    blattSchreiben(mappe, index, *blatt);
    return true;
}

}  // namespace

// A template whose active sheet cannot be read counts as no position template; the message is
// dropped here.
bool istPositionsvorlage(const officefile::Paket& mappe) {
    QString fehler;
    const std::optional<Arbeitsblatt> blatt = blattLesen(mappe, officefile::aktivesBlatt(mappe), fehler);
    return blatt && !blatt->zellenMit(QStringLiteral("Position")).empty();
}

bool tabelleFuellen(officefile::Paket& mappe, const Tabellendaten& daten, QString& fehler) {
    expr::Variables leer;
    expr::Scope& basis = daten.basis ? *daten.basis : leer;
    if (!daten.officeZeilen.empty()) {
        const int aktiv = officefile::aktivesBlatt(mappe);
        // All rows work on the same sheet. A cell replaced for one row is found again for the next
        // only if its new text still holds "<<".
        for (expr::Scope* zeile : daten.officeZeilen) {
            expr::ScopeChain scope{zeile, &basis};
            if (!aktivesFuellen(mappe, aktiv, scope, fehler))
                return false;
        }
        return true;  // a data set of the caller: the workbook is the caller's to recalculate
    }
    if (!daten.positionen.empty() && istPositionsvorlage(mappe)) {
        const int vorlage = officefile::aktivesBlatt(mappe);
        // The template gets a fixed name so that each pass can find it again by name, as copying
        // may shift the sheet indexes.
        officefile::blattUmbenennen(mappe, vorlage, QStringLiteral("Vorlage"));
        int aktiv = vorlage;
        for (std::size_t i = 0; i < daten.positionen.size(); ++i) {
            // positionsNamen must be at least as long as positionen, since at() throws otherwise.
            // Names "1" and "2" give the sheets "Position1" and "Position2". Each copy is made
            // with the index of the one before, and the last one becomes the active sheet.
            const QString name = QStringLiteral("Position") + daten.positionsNamen.at(i).trimmed();
            aktiv = officefile::blattKopieren(mappe, officefile::blattNach(mappe, QStringLiteral("Vorlage")), name, aktiv);
            expr::ScopeChain scope{daten.positionen[i], &basis};
            if (aktiv < 0 || !aktivesFuellen(mappe, aktiv, scope, fehler))
                return false;
        }
        officefile::aktivesBlattSetzen(mappe, aktiv);
        officefile::blattVerstecken(mappe, officefile::blattNach(mappe, QStringLiteral("Vorlage")));
    } else {
        if (daten.umsaetze) {
            int blattIndex = officefile::blattNach(mappe, QStringLiteral("umsaetze"));
            if (blattIndex < 0)
                blattIndex = officefile::blattAnlegen(mappe, QStringLiteral("umsaetze"));
            std::optional<Arbeitsblatt> blatt = blattLesen(mappe, blattIndex, fehler);
            if (!blatt)
                return false;
            int z = 1;
            for (const std::vector<QVariant>& zeile : *daten.umsaetze) {
                for (std::size_t s = 0; s < zeile.size(); ++s) {
                    const QVariant& v = zeile[s];
                    // Text stays text and booleans become 1 or 0. Everything else is written as a
                    // number, so an empty variant becomes 0.
                    if (v.typeId() == QMetaType::QString)
                        blatt->setText(z, int(s) + 1, v.toString());
                    else if (v.typeId() == QMetaType::Bool)
                        blatt->setZahl(z, int(s) + 1, v.toBool() ? 1 : 0);
                    else
                        blatt->setZahl(z, int(s) + 1, v.toDouble());
                }
                ++z;
            }
            blattSchreiben(mappe, blattIndex, *blatt);
            officefile::blattVerstecken(mappe, blattIndex);
        }
        int aktiv = officefile::aktivesBlatt(mappe);
        // A sheet named "Umsatzstatistik" takes precedence over the one saved as active. The
        // lookup comes after the turnover sheet may have been added, so the index fits the final
        // set of sheets.
        if (const int statistik = officefile::blattNach(mappe, QStringLiteral("Umsatzstatistik")); statistik >= 0) {
            aktiv = statistik;
            officefile::aktivesBlattSetzen(mappe, aktiv);
        }
        if (!aktivesFuellen(mappe, aktiv, basis, fehler))
            return false;
    }
    officefile::neuBerechnenBeimLaden(mappe);
    return true;
}

}  // namespace mivo::office::documents
