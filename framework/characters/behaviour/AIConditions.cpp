/*
 * Chooses the exit by which a kernel state moves on, handing at most one exit to TakeExit per
 * check. The exit names are themselves the data: a distance limit, a weight, a tag or a property
 * term, read again on each check. Distance, tag and property conditions try the exits in stored
 * order and fall back to the last one, so that order is part of a kernel's meaning. The two player
 * conditions go by position instead, with exit 0 for yes and exit 1 for no.
 */
#include "framework/characters/behaviour/AIConditions.h"

#include <charconv>
#include <limits>

#include "engine/core/Culture.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/scene/Transform.h"
#include "framework/characters/behaviour/AIAgent.h"
#include "framework/characters/behaviour/KernelFields.h"
#include "framework/characters/model/Character.h"
#include "framework/player/Player.h"

namespace Praxim {
namespace {

std::optional<bool> ReadBool(std::string_view text) {
    const std::string lower = Strings::ToLowerAscii(text);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Any operator other than the five tested counts as inequality. Holds settles "==" and "!=" itself
// and comes here for the ordering operators.
template <class T>
bool Compare(std::string_view op, const T& left, const T& right) {
    if (op == "<") return left < right;
    if (op == "<=") return left <= right;
    if (op == ">=") return left >= right;
    if (op == ">") return left > right;
    if (op == "==") return left == right;
    return left != right;
}

}  // namespace

std::optional<float> ReadInvariantFloat(std::string_view text) {
    text = Strings::Trim(text);
    // from_chars takes a minus sign but no plus, so "+5" has to lose its sign first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "5m" stops at the "m" and gives nothing, as do empty text
    // and a value outside the range of float.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void AIConditionDistance::CheckCondition() {
    if (Exits.empty()) return;
    const std::optional<Vector3> player = Agent->PlayerPosition();
    // Without a player, the player is nowhere near.
    float distance = std::numeric_limits<float>::infinity();
    if (player) {
        const Vector3 at = Agent->GetTransform().Position();
        // Height is left out: only x and z count, so a player one floor above is as near as one
        // beside the NPC.
        distance = glm::distance(Vector2(player->x, player->z), Vector2(at.x, at.z));
    }
    for (const auto& exit : Exits) {
        const std::optional<float> limit = ReadInvariantFloat(exit->Name);
        // The first larger limit wins, so limits should rise. With exits "5", "10" and "far" and a
        // player 7 away, 5 fails and 10 is taken. At infinite distance no limit is larger, which
        // leads to the last exit.
        if (limit && *limit > distance) return TakeExit(*exit);
    }
    TakeExit(*Exits.back());
}

void AIConditionRandom::CheckCondition() {
    std::vector<float> weights;
    float sum = 0;
    for (const auto& exit : Exits) {
        const std::string name = Strings::Replace(std::string(Strings::Trim(exit->Name)), "%", "");
        // An unreadable name still adds a weight of 0, so that weights[i] keeps belonging to
        // Exits[i].
        weights.push_back(ReadInvariantFloat(name).value_or(0));
        sum += weights.back();
    }
    static Random random;
    // Weights are shares of their sum and need not add up to 100. For "25%" and "75%" a draw of 60
    // passes the first running total of 25 and stops at the second, 100.
    const float r = random.Range(0.0f, sum);
    float running = 0;
    for (size_t i = 0; i < Exits.size(); ++i) {
        running += weights[i];
        if (r <= running) return TakeExit(*Exits[i]);
    }
}

void AIConditionTag::CheckCondition() {
    if (Exits.empty()) return;
    const Ref<Character> character = Agent->GetCharacter();
    for (const auto& exit : Exits)
        if (character && character->HasTag(exit->Name)) return TakeExit(*exit);
    TakeExit(*Exits.back());
}

void AIConditionProperty::Read(KernelFields& fields) {
    AICondition::Read(fields);
    std::string type;
    fields.Text("PropertyType", type);
    // An empty type means the character, and each kind may be given by name or by number.
    if (type.empty() || type == "Character" || type == "0") {
        PropertyType = GamePropertyType::Character;
    } else if (type == "Player" || type == "1") {
        PropertyType = GamePropertyType::Player;
    } else if (type == "Game" || type == "2") {
        PropertyType = GamePropertyType::Game;
    } else {
        fields.Fail("unknown PropertyType '" + type + "'");
    }
}

// Splits a term into name, operator and value. "health < 50" gives the name "health", the operator
// "<" and the number 50, and then tests 50 < health. A term with no name or no operator never
// holds.
bool AIConditionProperty::Holds(std::string_view term, const PropertyBag& bag) {
    const std::string_view trimmed = Strings::Trim(term);
    const std::string name(trimmed.substr(0, trimmed.find(' ')));
    if (name.empty()) return false;
    // The name is taken off the front only, so that a value may hold it: "mood == mood_up" compares "mood_up".
    const std::string rest(trimmed.substr(name.size()));
    std::string_view op;
    size_t at = std::string::npos;
    for (const std::string_view candidate : AIPropertyOperators::CompareOperators) {
        // The space after the operator keeps "<" from matching inside "<= 5", where "=" follows
        // it.
        at = rest.find(std::string(candidate) + " ");
        if (at != std::string::npos) {
            op = candidate;
            break;
        }
    }
    if (op.empty()) return false;
    const std::string valueText(Strings::Trim(std::string_view(rest).substr(at + op.size())));
    const std::optional<float> number = ReadInvariantFloat(valueText);
    const std::optional<bool> flag = ReadBool(valueText);
    // The literal is the left operand, as stored kernels were written: "health < 50" holds above 50.
    if (op == "==" || op == "!=") {
        bool equal = false;
        // The literal alone decides how the property is read: as a number, else as true or false
        // in any letter case, else as text.
        if (number) {
            equal = *number == bag.GetFloat(name);
        } else if (flag) {
            equal = *flag == bag.GetBool(name);
        } else {
            equal = valueText == bag.GetString(name);
        }
        return op == "==" ? equal : !equal;
    }
    if (number) return Compare(op, *number, bag.GetFloat(name));
    // The culture's comparison gives a negative, zero or positive result, so testing it against 0
    // orders the two texts. "true" and "false" are ordered as text here too.
    return Compare(op, Culture::Current().Compare(valueText, bag.GetString(name)), 0);
}

void AIConditionProperty::CheckCondition() {
    if (Exits.empty()) return;
    const PropertyBag* bag = Agent->Bag(PropertyType);
    for (const auto& exit : Exits)
        if (bag && Holds(exit->Name, *bag)) return TakeExit(*exit);
    TakeExit(*Exits.back());
}

void AIConditionPlayerInConversation::CheckCondition() {
    const Ref<Player> player = Player::Instance();
    // A missing player counts as not talking. When the state has no exit at that position, none is
    // taken.
    if (const AIStateExit* exit = ExitAt(player && player->IsTalking() ? 0 : 1)) TakeExit(*exit);
}

void AIConditionPlayerCanInteract::CheckCondition() {
    const Ref<Player> player = Player::Instance();
    if (const AIStateExit* exit = ExitAt(player && player->CanInteract() ? 0 : 1)) TakeExit(*exit);
}

}  // namespace Praxim
