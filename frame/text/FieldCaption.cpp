#include "frame/text/FieldCaption.h"

#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace {
const FieldCaptionProvider* captionProvider = nullptr;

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
const hooks::Declaration kHooks("frame", {{"fieldCaptionProvider", [] { return captionProvider != nullptr; }}});
}  // namespace

QString feldname(const QString& cfeld) {
    const QString name = cfeld.trimmed();
    const QString lower = name.toLower();
    static const std::pair<const char*, const char*> suffixes[] = {
        {"_nid", "ID"},          {"_cbez", "Bezeichnung"}, {"_npreis", "Preis"},
        {"_ckbez", "Kurzbezeichnung"}, {"_nvpe", "VPE"}};
    for (const auto& [suffix, caption] : suffixes)
        if (lower.endsWith(QLatin1String(suffix)))
            return QString::fromUtf8(caption);
    if (lower.contains(QLatin1String(mivo::fields::adresse::adr_ckdnr))) return QStringLiteral("Adress-Nr.");

    QString result = captionProvider ? captionProvider->caption(lower) : QString();
    if (result.isEmpty())
        result = name;
    if (result.startsWith(QLatin1Char('_')))
        result = wordCase(result.mid(1));
    return result;
}

}  // namespace mivo::frame
