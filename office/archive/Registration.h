#pragma once

namespace mivo::office::archive {

// The archive's hooks: the client (folder archive), the transfer-file filing of prints, dunning
// letters and attachments, the archive structures and the in-process bridge.
void registerArchiveServices();

}  // namespace mivo::office::archive
