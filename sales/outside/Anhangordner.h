#pragma once

#include <QString>

namespace mivo::sales::outside {

// The program folder (the working folder while none is set).
QString programmOrdner();

// "Anhänge/AU<id>" below the program folder, whatever the settings say: the folder of the
// archive's link copies and of the files taken over from mails.
QString eigenerAnhangOrdner(qint64 id);

// The attachment folder of a document or case as the attachment pages use it: the free
// documents path when "Freie Ordner für Anhänge" is "1", else "Anhänge" below the program folder;
// then "AU" and the id.
QString belegAnhangOrdner(qint64 id);

// "Fax/AU<id>" below the program folder: where a faxed document's pages are kept.
QString faxOrdner(qint64 id);

}  // namespace mivo::sales::outside
