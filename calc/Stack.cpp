#include "calc/Stack.h"

TStack::~TStack() {
    // Iterative, so that a very deep stack cannot exhaust the call stack.
    while (!IsEmpty())
        Pop();
}

void TStack::Push(std::unique_ptr<TElement> element) {
    TElement* e = element.release();
    e->Next = TopElement;
    TopElement = e;
}

void TStack::Pop() {
    if (TopElement == nullptr)
        return;
    TElement* e = TopElement;
    TopElement = e->Next;
    delete e;
}

int TStack::Count() const {
    int n = 0;
    for (const TElement* e = TopElement; e != nullptr; e = e->Next)
        ++n;
    return n;
}
