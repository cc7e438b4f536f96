#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace mivo::sales::forms {

// The dialog `inputtransport`: postcode and country of a transport, proposed and confirmed or
// changed by the user. "postcode,country" as confirmed; nullopt when cancelled.
std::optional<QString> inputtransport(QWidget* parent, const QString& plz, const QString& land);

}  // namespace mivo::sales::forms
