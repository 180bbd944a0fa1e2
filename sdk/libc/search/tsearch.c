/* Binary search trees of the caller's keys: tsearch, tfind, tdelete and
 * twalk. A node's first member is the key pointer, as callers expect of
 * the node pointer these return. The tree is not rebalanced. */
#include <search.h>
#include <stdlib.h>

typedef struct tree_node {
    const void *key;
    struct tree_node *left, *right;
} tree_node;

typedef int (*compare_fn)(const void *, const void *);

/* The link that holds key's node, or the empty link where it belongs. */
static tree_node **find_link(const void *key, tree_node **link, compare_fn cmp, tree_node **parent) {
    while (*link) {
        int c = cmp(key, (*link)->key);
        if (c == 0) break;
        if (parent) *parent = *link;
        link = c < 0 ? &(*link)->left : &(*link)->right;
    }
    return link;
}

void *tsearch(const void *key, void **root, compare_fn cmp) {
    if (!root) return NULL;
    tree_node **link = find_link(key, (tree_node **)root, cmp, NULL);
    if (!*link) {
        tree_node *n = malloc(sizeof *n);
        if (!n) return NULL;
        n->key = key;
        n->left = n->right = NULL;
        *link = n;
    }
    return *link;
}

void *tfind(const void *key, void *const *root, compare_fn cmp) {
    if (!root) return NULL;
    return *find_link(key, (tree_node **)root, cmp, NULL);
}

void *tdelete(const void *restrict key, void **restrict root, compare_fn cmp) {
    if (!root || !*root) return NULL;
    tree_node *parent = NULL;
    tree_node **link = find_link(key, (tree_node **)root, cmp, &parent);
    tree_node *gone = *link;
    if (!gone) return NULL;
    if (!gone->left) {
        *link = gone->right;
    } else if (!gone->right) {
        *link = gone->left;
    } else {
        /* The leftmost node of the right subtree takes gone's place. */
        tree_node **next = &gone->right;
        while ((*next)->left) next = &(*next)->left;
        tree_node *heir = *next;
        *next = heir->right;
        heir->left = gone->left;
        heir->right = gone->right;
        *link = heir;
    }
    free(gone);
    /* Deleting the root has no parent to give: the root link stands in. */
    return parent ? (void *)parent : (void *)root;
}

static void walk(const tree_node *n, void (*action)(const void *, VISIT, int), int depth) {
    if (!n->left && !n->right) {
        action(n, leaf, depth);
        return;
    }
    action(n, preorder, depth);
    if (n->left) walk(n->left, action, depth + 1);
    action(n, postorder, depth);
    if (n->right) walk(n->right, action, depth + 1);
    action(n, endorder, depth);
}

void twalk(const void *root, void (*action)(const void *, VISIT, int)) {
    if (root && action) walk(root, action, 0);
}
