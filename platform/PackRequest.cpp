/*
 * Moves one pack request from pending to a single final state. report may run many times until
 * complete or fail ends the request; whichever of those two comes first wins, and later calls
 * change nothing.
 */
#include "platform/PackRequest.h"

#include <algorithm>

namespace platform {

std::string_view describe(PackError error) {
    switch (error) {
    case PackError::None: return "no error";
    case PackError::InvalidName: return "not a valid pack name";
    case PackError::NotFound: return "not found";
    case PackError::NetworkError: return "network error";
    case PackError::BadPack: return "refused or damaged pack";
    }
    return "unknown error";
}

void PackRequest::report(PackStatus status, float downloadProgress) {
    if (isDone()) return;
    status_ = status;
    downloadProgress_ = std::clamp(downloadProgress, 0.0f, 1.0f);
    setProgress(downloadProgress_);
}

void PackRequest::complete(std::shared_ptr<eng::AssetPack> pack) {
    if (isDone()) return;
    // Status, progress and pack are set before finish, so code that finish wakes already sees the
    // result.
    status_ = PackStatus::Completed;
    downloadProgress_ = 1;
    pack_ = std::move(pack);
    finish();
}

void PackRequest::fail(PackError error) {
    if (isDone()) return;
    status_ = error == PackError::NotFound ? PackStatus::NotFound : PackStatus::Failed;
    error_ = error;
    finish();
}

} // namespace platform
