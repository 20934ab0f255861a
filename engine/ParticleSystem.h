#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// How an emitter emits; changes apply to particles emitted from then on.
struct ParticleSettings {
    bool playOnEnable = true;
    // Emits at `rate` until stopped; otherwise for `duration` seconds after play().
    bool looping = true;
    float duration = 1;
    float rate = 10;  // particles per second while playing
    int burst = 0;    // particles emitted at once by play()
    float lifetime = 1;
    float startSpeed = 1;     // world units per second
    float startSize = 0.1f;   // side of the square, world units
    Color startColor = Color::white();
    float gravity = 0;        // downward pull, world units per second squared
    float direction = 90;     // degrees counter-clockwise from +x: up
    float spread = 360;       // width of the cone of directions, degrees
    bool fadeOut = true;      // alpha falls to 0 over the lifetime
    int maxParticles = 1000;
    int sortingOrder = 0;
    std::shared_ptr<const Sprite> sprite;  // none: plain squares
};

// A small CPU particle emitter. Particles live in world space (moving the emitter
// leaves those already out behind), follow the scaled clock and are drawn by the
// world pass with the emitter's sorting order and depth. Directions come from the
// engine's seeded random numbers, so headless runs repeat exactly.
// Template type "ParticleSystem", fields named as in ParticleSettings, the sprite
// written "res:<atlas>#<name>" or "res:<image>".
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0;
        Color color;
    };

    // Makes the type known to templates; calling it again does nothing.
    static void registerType();

    ParticleSystem();

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    // The colour of particles emitted from now on (one per lane for hit effects).
    void setStartColor(Color c) { settings_.startColor = c; }

    // Starts emitting from the beginning: the burst now, then the rate.
    void play();
    // Stops emitting; particles already out live on unless `clear`.
    void stop(bool clear = false);
    bool playing() const { return playing_; }
    // Emitting, or particles still out.
    bool alive() const { return playing_ || !particles_.empty(); }
    // Emits `count` particles at once, playing or not, as far as maxParticles allows.
    void emit(int count);

    // Oldest first; the world pass draws them in this order.
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's colour as drawn (faded by its age).
    Color colorOf(const Particle& p) const;
    // Ties of sorting order and depth are drawn in creation order.
    std::uint64_t creationIndex() const { return creationIndex_; }

    void readFields(const FieldReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onStep() override;

private:
    void emitOne();
    // Particles the cap still has room for.
    int room() const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    double playedFor_ = 0;
    double owed_ = 0;  // fraction of a particle the rate has earned so far
    std::uint64_t creationIndex_;
};

} // namespace eng
