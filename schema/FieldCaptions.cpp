#include "schema/FieldCaptions.h"

#include <QHash>

#include "frame/text/FieldCaption.h"
#include "schema/Registry.h"

namespace mivo::schema {
namespace {

// A field name may stand in several tables; the first table in declaration order with a
// caption for it wins, so a list over a copy table shows the main table's caption.
class RegistryCaptions final : public frame::FieldCaptionProvider {
public:
    RegistryCaptions() {
        for (const TableSpec& t : Registry::instance().tables())
            for (const FieldSpec& f : t.fields)
                if (!f.remove && !f.meta.caption.isEmpty() && !byName_.contains(f.meta.name.toLower()))
                    byName_.insert(f.meta.name.toLower(), f.meta.caption);
    }
    QString caption(const QString& fieldName) const override { return byName_.value(fieldName.toLower()); }

private:
    QHash<QString, QString> byName_;
};

}  // namespace

void installFieldCaptions() {
    static const RegistryCaptions captions;
    frame::setFieldCaptionProvider(&captions);
}

}  // namespace mivo::schema
