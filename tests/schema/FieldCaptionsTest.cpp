#include <gtest/gtest.h>

#include "frame/text/FieldCaption.h"
#include "schema/FieldCaptions.h"

namespace mivo::schema {

// List headers show the schema's captions once the program installed them; fields without one
// keep their name, fixed suffix captions stay ahead of stored ones.
TEST(FieldCaptions, ListHeadersUseStoredCaptions) {
    installFieldCaptions();
    const struct {
        const char* field;
        const char* caption;
    } cases[] = {
        {"adr_crechtf", "Rechtsform"},
        {"ADR_CFTPSERV", "FTP-Server"},
        {"adr_ckdnr", "Adress-Nr."},
        {"art_nid", "ID"},
        {"kein_feld_x", "kein_feld_x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame::feldname(QString::fromUtf8(c.field)), QString::fromUtf8(c.caption)) << c.field;
    frame::setFieldCaptionProvider(nullptr);
}

}  // namespace mivo::schema
