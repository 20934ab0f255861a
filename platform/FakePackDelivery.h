#pragma once
#include "platform/DeferredCalls.h"
#include "platform/PackDelivery.h"
#include "platform/PackSlot.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One frame of a scripted delivery.
struct FakePackStep {
    enum class Kind { Progress, WaitForWifi, Fail };
    Kind kind = Kind::Progress;
    float progress = 0;
    PackError error = PackError::None;

    // Downloading, this far along.
    static FakePackStep progressTo(float p) { return {Kind::Progress, p, PackError::None}; }
    // Waiting for Wi-Fi until the player allows cellular data in the confirmation.
    static FakePackStep waitForWifi() { return {Kind::WaitForWifi, 0, PackError::None}; }
    static FakePackStep fail(PackError e) { return {Kind::Fail, 0, e}; }
};

// A delivery for tests. Packs are added with a script, played from the frame after each
// request, one step per frame; once the steps run out the pack is mounted for real (so its
// templates load) in the frame of the last step. Requests for packs never added fail as
// NotFound. The test answers the cellular-data confirmation as the player.
class FakePackDelivery : public PackDelivery {
public:
    explicit FakePackDelivery(eng::Engine& engine) : slot_(engine), calls_(engine) {}

    // A pack from a zip or folder; replaces the script of an earlier pack by that name.
    void addPack(std::string name, std::filesystem::path source,
                 std::vector<FakePackStep> steps = {FakePackStep::progressTo(0.5f), FakePackStep::progressTo(1)});

    std::shared_ptr<PackRequest> request(std::string_view name) override;
    std::shared_ptr<eng::AsyncOp> showCellularDataConfirmation() override;
    std::shared_ptr<eng::AssetPack> held() const override { return slot_.held(); }

    int confirmationsShown() const { return confirmationsShown_; }
    bool confirmationOpen() const { return !openConfirmations_.empty(); }
    // The player's answer, taken in the next frame: every open confirmation completes, and
    // allowing cellular data lets waiting requests go on (for the rest of the run). False
    // when no confirmation is open.
    bool answerConfirmation(bool allowCellular);

private:
    struct Pack {
        std::filesystem::path source;
        std::vector<FakePackStep> steps;
    };
    void advance(const std::shared_ptr<PackRequest>& request, const Pack& pack, std::size_t step);

    PackSlot slot_;
    std::map<std::string, Pack, std::less<>> packs_;
    std::vector<std::shared_ptr<eng::AsyncOp>> openConfirmations_;
    int confirmationsShown_ = 0;
    bool cellularAllowed_ = false;
    DeferredCalls calls_;
};

} // namespace platform
