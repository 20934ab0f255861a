#pragma once
#include "engine/AsyncOp.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AssetPack;
} // namespace eng

namespace platform {

// Where a pack request stands.
enum class PackStatus { Pending, Downloading, WaitingForWifi, Completed, Failed, NotFound };

// Why a request failed; None while it runs and once it has succeeded.
enum class PackError { None, InvalidName, NotFound, NetworkError, BadPack };

// Words for log lines: "not found", "refused or damaged pack".
std::string_view describe(PackError error);

// A request for one asset pack, done once the pack is mounted or the request has failed.
// Routines can co_await it.
class PackRequest : public eng::AsyncOp {
public:
    explicit PackRequest(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    PackStatus status() const { return status_; }
    PackError error() const { return error_; }
    // 0..1: how much of the pack has arrived; 1 once delivered, where it stopped on a failure.
    float downloadProgress() const { return downloadProgress_; }
    // The mounted pack once completed, else null.
    const std::shared_ptr<eng::AssetPack>& pack() const { return pack_; }

    // For deliveries; ignored once the request is done.
    void report(PackStatus status, float downloadProgress);
    void complete(std::shared_ptr<eng::AssetPack> pack);
    // Status NotFound for PackError::NotFound, Failed for the others.
    void fail(PackError error);

private:
    std::string name_;
    PackStatus status_ = PackStatus::Pending;
    PackError error_ = PackError::None;
    float downloadProgress_ = 0;
    std::shared_ptr<eng::AssetPack> pack_;
};

} // namespace platform
