#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/reflection/json.h"
#include "plan.h"

namespace korvath::asset_builder::city {

/// The city as it is being built: the model that is drawn, and the objects that the game touches.
class Works {
public:
    /// `objectKinds` says, for each kind of object and group, what it is made of.
    Works(const Plan& plan, std::string id, Json objectKinds, const Rect& limits);

    /// Adds a node. The renderer draws small nodes only from nearby.
    void Show(const CityMesh& mesh);
    /// Tells the renderer that nothing can be seen through the box, or under it.
    void Occlude(const Bounds& box);
    /// A prop with its colliders and zip points.
    void Place(const std::string& name, Vec3 position, float heading, int stack = 1);
    /// Props, or objects where the plan has no prop of that name.
    void Place(const Placing& placing, Vec3 origin);

    /// Adds an object to the group of its kind. With no name, it is numbered.
    Json& Mark(const std::string& kind, Vec3 position, Vec3 degrees = {}, std::string name = {});
    /// The same, giving the size to whichever component of that kind asks for "$size".
    void MarkBox(const std::string& kind, const Bounds& box, float heading = 0.0f);

    /// Whether the prop, placed so, keeps at least `gap` clear of every solid placed so far: a
    /// narrower gap would wedge a hero who goes round it.
    bool HasRoomFor(const std::string& name, Vec3 position, float heading, float gap) const;

    /// Does nothing outside the city's limits.
    void MarkZipPoint(Vec3 position);
    /// A plaza's perch, on which a restart of its fight puts the hero: the game takes the highest
    /// zip point near the fight, so no roof corner there may stand higher.
    void MarkPerch(Vec3 fight, Vec3 seat) { _perches.push_back({fight, seat}); }
    /// Takes away the zip points that would outrank a perch. Call it once everything is built.
    void GiveWayToPerches();

    bool Chance(float share) { return random.Value() < share; }
    template <class T>
    const T& Pick(const std::vector<T>& choices) {
        return choices.at(random.Index(choices.size()));
    }

    /// A word for a shop front that none of the last few shops used, so that neighbours do not
    /// share a name.
    const std::string& PickShopWord(const std::vector<std::string>& words) {
        const std::size_t avoided = std::min<std::size_t>(4, words.size() - 1);
        const auto isRecent = [&](const std::string& word) {
            return std::find(_recentShopWords.end() - static_cast<std::ptrdiff_t>(std::min(
                                                          avoided, _recentShopWords.size())),
                             _recentShopWords.end(), word) != _recentShopWords.end();
        };
        const std::string* word = &Pick(words);
        while (isRecent(*word)) {
            word = &Pick(words);
        }
        _recentShopWords.push_back(*word);
        return *word;
    }

    const ModelData& Model() const { return _model; }
    /// An object template that holds every group.
    Json Layout() const;

    const Plan& plan;
    Random random;

private:
    int AddMesh(const CityMesh& mesh);
    int PropMesh(const std::string& name, std::size_t tint);
    const Json& KindNamed(const std::string& kind) const;

    ModelData _model;
    std::map<std::pair<std::string, std::size_t>, int> _propMeshes;
    Json _objectKinds;
    Rect _limits;
    std::map<std::string, std::vector<Json>> _groups;
    std::vector<Bounds> _solids; ///< Round every wall, obstacle, parapet and post, as they stand.
    std::vector<std::string> _recentShopWords;
    std::vector<std::pair<Vec3, Vec3>> _perches; ///< The fight, and the seat above its plaza.
};

} // namespace korvath::asset_builder::city
