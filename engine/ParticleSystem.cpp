/*
 * Emits particles from the object's position and moves them by simple CPU integration. Each step
 * first ages, moves and removes the particles already out, then turns the elapsed time into new
 * ones through a running fraction. play(), the rate and direct calls all go through emit(), which
 * keeps the count within maxParticles.
 */
#include "engine/ParticleSystem.h"

#include "engine/ComponentTypes.h"
#include "engine/Engine.h"
#include "engine/FieldValues.h"
#include "engine/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
} // namespace

void ParticleSystem::registerType() {
    // A static local is initialised once, so the type is added only on the first call.
    static const bool registered = (ComponentTypes::add<ParticleSystem>("ParticleSystem"), true);
    (void)registered;
}

ParticleSystem::ParticleSystem() : creationIndex_(WorldPass::nextCreationIndex()) {}

void ParticleSystem::play() {
    playing_ = true;
    // Restarts the duration and drops any owed fraction, but leaves particles already out alone.
    playedFor_ = 0;
    owed_ = 0;
    emit(settings_.burst);
}

void ParticleSystem::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::emit(int count) {
    // The room is read once, before particles are added. A negative count emits nothing.
    for (int i = 0, n = std::min(count, room()); i < n; ++i) emitOne();
}

int ParticleSystem::room() const {
    // The cap can be lowered below the number already out; that gives 0, not a negative count.
    return std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
}

void ParticleSystem::emitOne() {
    Random& random = engine().random();
    const float half = std::clamp(settings_.spread, 0.0f, 360.0f) / 2;
    // Half the spread lies on each side: direction 90 with spread 60 gives angles from 60 to 120
    // degrees.
    const float angle = (settings_.direction + random.range(-half, half)) * kDegToRad;
    Particle p;
    p.position = object().worldPosition();
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * settings_.startSpeed;
    p.lifetime = settings_.lifetime;
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    // A lifetime of 0 or less would break the division below. Otherwise alpha falls linearly: 0.8
    // at a quarter of the lifetime is drawn as 0.6.
    if (!settings_.fadeOut || p.lifetime <= 0) return p.color;
    return p.color.withAlpha(p.color.a * std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::onEnable() {
    if (settings_.playOnEnable) play();
}

// Switched off, an emitter shows nothing; switched on again it starts afresh.
void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::onStep() {
    const auto dt = static_cast<float>(engine().time().dt());
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's pull already counts in this step's
        // move.
        p.velocity.y -= settings_.gravity * dt;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
    }
    // Keeps the order of the remaining particles, oldest first, which drawing relies on.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playedFor_ += dt;
    // The step that reaches the duration emits nothing more.
    if (!settings_.looping && playedFor_ >= settings_.duration) {
        playing_ = false;
        return;
    }
    // What the cap has no room for is dropped, so a rate beyond counting (content can
    // ask for any) fills the cap instead of overflowing the count.
    const double earned = owed_ + static_cast<double>(std::max(0.0f, settings_.rate)) * dt;
    const int space = room();
    // Compared as doubles before the cast, so the cast only sees values below the cap. At rate 10
    // and steps of 0.016 s each step earns 0.16; the seventh reaches 1.12, emits one particle and
    // keeps 0.12.
    const int due = earned < space ? static_cast<int>(earned) : space;
    // With the cap reached nothing is carried over, so no backlog bursts out once room returns.
    owed_ = earned < space ? earned - due : 0;
    emit(due);
}

void ParticleSystem::readFields(const FieldReader& fields) {
    ParticleSettings& s = settings_;
    const SceneObject& o = object();
    readField(fields, o, "playOnEnable", s.playOnEnable);
    readField(fields, o, "looping", s.looping);
    readField(fields, o, "duration", s.duration);
    readField(fields, o, "rate", s.rate);
    readField(fields, o, "burst", s.burst);
    readField(fields, o, "lifetime", s.lifetime);
    readField(fields, o, "startSpeed", s.startSpeed);
    readField(fields, o, "startSize", s.startSize);
    readField(fields, o, "startColor", s.startColor);
    readField(fields, o, "gravity", s.gravity);
    readField(fields, o, "direction", s.direction);
    readField(fields, o, "spread", s.spread);
    readField(fields, o, "fadeOut", s.fadeOut);
    readField(fields, o, "maxParticles", s.maxParticles);
    readField(fields, o, "sortingOrder", s.sortingOrder);
    readField(fields, o, "sprite", s.sprite);
}

} // namespace eng
