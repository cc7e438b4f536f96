#pragma once

namespace mivo::office::documents {

// Dialling and the incoming calls of the telephony device, for every caller.
void registerDocumentServices();

}  // namespace mivo::office::documents
