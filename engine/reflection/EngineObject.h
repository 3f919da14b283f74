#pragma once

#include <string>

#include "engine/core/Logger.h"
#include "engine/core/Ref.h"

namespace Praxim {

class Type;
template <class T>
class TypeBuilder;

/// An object with an identity and a described class: what a stored `Ref` or a dynamic value can point at.
class EngineObject : public Trackable, public ILogContext {
public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() = default;

    /// The description of the object's own class.
    virtual const Type& GetType() const = 0;
    virtual std::string ToString() const = 0;

protected:
    EngineObject() = default;
};

}  // namespace Praxim
