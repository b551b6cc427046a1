local size, solutions, col, up, down = 0, 0, {}, {}, {}
for i = 0, 23 do col[i], up[i], down[i] = 0, 0, 0 end

local function place(r)
  local c
  if r == size then
    solutions = solutions + 1
  else
    c = 0
    while c < size do
      if col[c] + up[r + c] + down[r - c + size] == 0 then
        col[c] = 1
        up[r + c] = 1
        down[r - c + size] = 1
        place(r + 1)
        col[c] = 0
        up[r + c] = 0
        down[r - c + size] = 0
      end
      c = c + 1
    end
  end
end

size = 6
while size <= 10 do
  place(0)
  size = size + 1
end
print(solutions)
