#pragma once

#include <QString>
#include <QVariant>

namespace mivo::frame {

// The special folder of a Windows shell folder number (26 = the user's application data, 5 =
// documents, 16 = desktop ...), mapped to this platform's folders; with `create` a missing
// folder is made. Empty for a non-numeric id or a number without a counterpart here.
QString getfolder(const QVariant& folderId, bool create = false);

}  // namespace mivo::frame
