#pragma once
// For the headers of classes with serialised fields: their DeclareFields
// member names the declaration without pulling in the codecs.

namespace engine {

template <class T>
class FieldDeclaration;

}  // namespace engine
