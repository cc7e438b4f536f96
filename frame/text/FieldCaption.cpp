/*
 * Turns field and column names into German captions. spaltenkopf tries its own table first, then
 * feldname, and last rewrites the name itself. Both functions read the shared pointer
 * captionProvider, which is not owned here, so the provider must live as long as it is set.
 */
#include "frame/text/FieldCaption.h"

#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace {
const FieldCaptionProvider* captionProvider = nullptr;

// Only a blank starts a new word: "LIEFER_DATUM ALT" becomes "Liefer_datum Alt".
QString wordCase(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ');
    }
    return out;
}
}  // namespace

void setFieldCaptionProvider(const FieldCaptionProvider* provider) { captionProvider = provider; }

namespace {
// The lambda reads the pointer when it is called, so a provider set later is still seen.
const hooks::Declaration kHooks("frame", {{"fieldCaptionProvider", [] { return captionProvider != nullptr; }}});
}  // namespace

QString feldname(const QString& cfeld) {
    const QString name = cfeld.trimmed();
    const QString lower = name.toLower();
    static const std::pair<const char*, const char*> suffixes[] = {
        {"_nid", "ID"},          {"_cbez", "Bezeichnung"}, {"_npreis", "Preis"},
        {"_ckbez", "Kurzbezeichnung"}, {"_nvpe", "VPE"}};
    // Suffixes win over the provider, so "art_nid" is "ID" whatever caption is stored for it.
    for (const auto& [suffix, caption] : suffixes)
        if (lower.endsWith(QLatin1String(suffix)))
            return QString::fromUtf8(caption);
    if (lower.contains(QLatin1String(mivo::fields::adresse::adr_ckdnr))) return QStringLiteral("Adress-Nr.");

    QString result = captionProvider ? captionProvider->caption(lower) : QString();
    // A stored caption is read as words; one that is the field's own name still says "none".
    if (!result.isEmpty() && result.compare(name, Qt::CaseInsensitive) != 0)
        result.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (result.isEmpty())
        result = name;
    // Stored captions have lost their underscores by now, so this catches names standing for
    // themselves: "_LIEFER" becomes "Liefer".
    if (result.startsWith(QLatin1Char('_')))
        result = wordCase(result.mid(1));
    return result;
}

QString spaltenkopf(const QString& spalte, bool restKlein) {
    // Names the statements give their columns that blanks alone do not make words.
    static const std::pair<const char*, const char*> written[] = {
        {"poslv", "Pos. lt. LV"},
        {"tats_liefertermin", "Tats. Liefertermin"},
        {"artikelnr_lieferant", "Artikelnr. Lieferant"},
        {"ep_vormonat", "EP Vormonat"},
        {"einheit2", "Einheit 2"},
        {"gew_skonto", "Gewährter Skonto"},
        {"fälliger_betrag", "Fälliger Betrag"},
        {"betrag_mit_skonto1", "Betrag mit Skonto1"},
        {"betrag_mit_skonto2", "Betrag mit Skonto2"},
        {"betragbrutto", "Betrag brutto"},
        {"betragskonto", "Betrag Skonto"},
        {"sonstigerabzug", "Sonstiger Abzug"},
    };
    const QString name = spalte.trimmed();
    for (const auto& [kurz, kopf] : written)
        if (name.compare(QString::fromUtf8(kurz), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(kopf);
    if (name.size() > 3 && name[3] == QLatin1Char('_') && captionProvider) {
        const QString feld = feldname(name);
        // feldname returns the name itself when it knows no caption; such a name falls through to
        // the plain rewriting.
        if (feld.compare(name, Qt::CaseInsensitive) != 0)
            return feld;
    }
    // With `restKlein`, "Liefer_DATUM" becomes "Liefer datum", without it "Liefer DATUM".
    QString out = restKlein ? name.toLower() : name;
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    out = out.trimmed();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

}  // namespace mivo::frame
