/*
 * Plays scripted pack deliveries through deferred calls. A request starts its pack's script at
 * step 0, and advance plays a step and posts itself for the next, until a step fails or the script
 * runs out and the pack is delivered. Wait steps hold a request back until an answered
 * confirmation sets the cellular flag, which all requests share.
 */
#include "platform/FakePackDelivery.h"

namespace platform {

void FakePackDelivery::addPack(std::string name, std::filesystem::path source, std::vector<FakePackStep> steps) {
    packs_.insert_or_assign(std::move(name), Pack{std::move(source), std::move(steps)});
}

std::shared_ptr<PackRequest> FakePackDelivery::request(std::string_view name) {
    return slot_.request(name, [this](const std::shared_ptr<PackRequest>& r) {
        auto it = packs_.find(r->name());
        if (it == packs_.end()) {
            calls_.post([this, r] { slot_.fail(*r, PackError::NotFound); });
            return;
        }
        // A copy: the script may be replaced while this request plays it.
        calls_.post([this, r, pack = it->second] { advance(r, pack, 0); });
    });
}

void FakePackDelivery::advance(const std::shared_ptr<PackRequest>& request, const Pack& pack, std::size_t step) {
    // Once cellular data is allowed, wait steps take no frame: the loop passes over them and the
    // step behind them plays in the same call. Until then the same step is posted again.
    while (step < pack.steps.size() && pack.steps[step].kind == FakePackStep::Kind::WaitForWifi) {
        if (!cellularAllowed_) {
            request->report(PackStatus::WaitingForWifi, request->downloadProgress());
            calls_.post([this, request, pack, step] { advance(request, pack, step); });
            return;
        }
        ++step;
    }
    if (step < pack.steps.size()) {
        const FakePackStep& s = pack.steps[step];
        if (s.kind == FakePackStep::Kind::Fail) {
            slot_.fail(*request, s.error);
            return;
        }
        request->report(PackStatus::Downloading, s.progress);
        ++step;
    }
    // The default script reports 0.5 in its first call and 1 in its second, which then goes
    // straight on to deliver.
    if (step < pack.steps.size()) {
        calls_.post([this, request, pack, step] { advance(request, pack, step); });
        return;
    }
    slot_.deliver(*request, pack.source);
}

std::shared_ptr<eng::AsyncOp> FakePackDelivery::showCellularDataConfirmation() {
    ++confirmationsShown_;
    openConfirmations_.push_back(std::make_shared<eng::AsyncOp>());
    return openConfirmations_.back();
}

bool FakePackDelivery::answerConfirmation(bool allowCellular) {
    if (openConfirmations_.empty()) return false;
    // The answer takes the open confirmations with it, so one shown before this call runs needs
    // its own answer. Refusing does not withdraw an earlier permission.
    calls_.post([this, allowCellular, answered = std::move(openConfirmations_)] {
        if (allowCellular) cellularAllowed_ = true;
        for (const auto& op : answered) op->finish();
    });
    openConfirmations_.clear();
    return true;
}

} // namespace platform
