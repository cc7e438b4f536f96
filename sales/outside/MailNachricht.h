#pragma once

#include "masters/MailNachricht.h"

namespace mivo::sales::outside {

// The take-over reads saved mails with the masters' reader.
using masters::MailNachricht;
using MailAnhang = masters::MailDatei;
using masters::mailAusBytes;
using masters::mailLesen;

}  // namespace mivo::sales::outside
