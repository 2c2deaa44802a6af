#pragma once

#include <memory>

// One link of a stack; derived elements carry the payload. Destroyed through a TElement pointer,
// hence the virtual destructor.
class TElement {
public:
    TElement() = default;
    virtual ~TElement() = default;
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

    TElement* Next = nullptr; // the element directly below; nullptr for the bottom element
};

// A singly linked stack that owns its elements.
class TStack {
public:
    TStack() = default;
    virtual ~TStack();
    TStack(const TStack&) = delete;
    TStack& operator=(const TStack&) = delete;

    // Links the element on top and takes ownership of it.
    void Push(std::unique_ptr<TElement> element);
    // Unlinks and destroys the top element; nothing on an empty stack.
    void Pop();
    // The top element, still owned by the stack; nullptr when empty.
    TElement* Top() const { return TopElement; }
    bool IsEmpty() const { return TopElement == nullptr; }
    // Walks the chain; the stack keeps no count of its own.
    int Count() const;

private:
    TElement* TopElement = nullptr;
};
