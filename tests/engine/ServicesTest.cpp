/*
 * Checks a registry that keeps shared services under the type they were set as, using two small
 * interfaces and one fake. Each test starts with an empty registry, fills it, then looks services
 * up again after they are replaced, removed or cleared.
 */
#include "engine/Services.h"

#include <gtest/gtest.h>

namespace {

struct Haptics {
    virtual ~Haptics() = default;
    virtual int strength() const = 0;
};

struct Analytics {
    virtual ~Analytics() = default;
};

struct FakeHaptics : Haptics {
    explicit FakeHaptics(int s) : s(s) {}
    int strength() const override { return s; }
    int s;
};

TEST(Services, ServicesAreFoundByTheInterfaceTheyWereSetAs) {
    eng::Services services;
    EXPECT_EQ(services.get<Haptics>(), nullptr);
    EXPECT_EQ(services.share<Haptics>(), nullptr);

    auto haptics = std::make_shared<FakeHaptics>(3);
    services.set<Haptics>(haptics);
    ASSERT_NE(services.get<Haptics>(), nullptr);
    EXPECT_EQ(services.get<Haptics>()->strength(), 3);
    EXPECT_EQ(services.share<Haptics>(), haptics);
    // Lookup goes by the exact type given to set, so the concrete class finds nothing although the
    // stored object is one.
    EXPECT_EQ(services.get<FakeHaptics>(), nullptr);
    EXPECT_EQ(services.get<Analytics>(), nullptr);

    services.set<Haptics>(std::make_shared<FakeHaptics>(7));
    EXPECT_EQ(services.get<Haptics>()->strength(), 7);
}

TEST(Services, RemoveAndClearDropOnlyWhatTheyShould) {
    eng::Services services;
    services.set<Haptics>(std::make_shared<FakeHaptics>(1));
    services.set<Analytics>(std::make_shared<Analytics>());

    services.remove<Haptics>();
    EXPECT_EQ(services.get<Haptics>(), nullptr);
    EXPECT_NE(services.get<Analytics>(), nullptr);

    // A shared service outlives the registry letting it go.
    std::shared_ptr<Analytics> kept = services.share<Analytics>();
    services.clear();
    EXPECT_EQ(services.get<Analytics>(), nullptr);
    // Once clear has dropped the registry's reference, kept is the sole owner.
    EXPECT_EQ(kept.use_count(), 1);
}

} // namespace
